// The screen model: 80 x 25 (or 80 x 24) cells of code-page-437 bytes and PC attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// The 16 PC colours, numbered 0 to 15 in the PC's own order.
// clang-format off
enum class PcColour : std::uint8_t {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};
// clang-format on

// A PC text attribute: background x 16 + foreground.
// Blinking is off, so backgrounds 8 to 15 are bright colours.
using Attr = std::uint8_t;

constexpr Attr MakeAttr(PcColour background, PcColour foreground) {
  return static_cast<Attr>((static_cast<int>(background) & 15) << 4 |
                           (static_cast<int>(foreground) & 15));
}
constexpr PcColour Background(Attr a) { return static_cast<PcColour>(a >> 4); }
constexpr PcColour Foreground(Attr a) { return static_cast<PcColour>(a & 15); }

struct Cell {
  std::uint8_t ch = ' ';  // a code-page-437 byte
  Attr attr = MakeAttr(PcColour::Black, PcColour::LightGrey);
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Point {
  int col = 0;
  int row = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  int right() const { return col + width - 1; }
  int bottom() const { return row + height - 1; }
  // The left edge of the middle row: a button's focus mark.
  Point middle_left() const { return {col, row + height / 2}; }
  bool contains(Point p) const {
    return p.col >= col && p.col < col + width && p.row >= row && p.row < row + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Grid {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;       // the screen, on a terminal that has the rows
  static constexpr int kShortRows = 24;  // the screen on a terminal of 24 rows

  Grid() = default;
  // A screen of `rows` rows (1 to kRows) of 80 columns.
  explicit Grid(int rows);

  int rows() const { return rows_; }
  Rect whole() const { return {0, 0, kColumns, rows_}; }

  Cell& at(int col, int row) { return cells_[row * kColumns + col]; }
  const Cell& at(int col, int row) const { return cells_[row * kColumns + col]; }
  bool contains(int col, int row) const {
    return col >= 0 && col < kColumns && row >= 0 && row < rows_;
  }

  // Drawing helpers; everything outside the screen (or outside clip) is dropped.
  void put(int col, int row, Cell cell, const Rect& clip = kWhole);
  void write(int col, int row, std::string_view text, Attr attr, const Rect& clip = kWhole);
  void fill(const Rect& area, Cell cell, const Rect& clip = kWhole);

  // Test pictures: one line per row, the cell bytes as they are (TextDump),
  // or each attribute as two hexadecimal digits (AttrDump), rows joined by '\n'.
  // Without an area, the whole screen.
  std::string TextDump() const { return TextDump(whole()); }
  std::string TextDump(const Rect& area) const;
  std::string AttrDump() const { return AttrDump(whole()); }
  std::string AttrDump(const Rect& area) const;

  friend bool operator==(const Grid&, const Grid&) = default;

  // The largest screen: as a clip, it leaves out nothing.
  static constexpr Rect kWhole{0, 0, kColumns, kRows};

 private:
  std::array<Cell, kColumns * kRows> cells_{};
  int rows_ = kRows;
};

}  // namespace forms
