// The cost model behind LeastBytes and LeastBytesErasing: the lengths of
// xterm's shortest control sequences for each move, pen change, erase and repeat.
#include "bench/least_bytes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {
namespace {

std::size_t Digits(int n) { return std::to_string(n).size(); }

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// "ESC [ n X", where n = 1 may be left out.
std::size_t CsiCount(int n) { return n == 1 ? 3 : 3 + Digits(n); }

// The cheapest way along one row from column `from` to column `to`.
std::size_t AlongRow(int from, int to) {
  if (from == to) return 0;
  std::size_t hpa = to == 0 ? 1 /* CR */ : 3 + Digits(to + 1);
  if (to > from) return std::min(hpa, CsiCount(to - from));
  return std::min({hpa, CsiCount(from - to), static_cast<std::size_t>(from - to) /* BS */});
}

std::size_t Absolute(int row, int col) {  // CUP, 1-based, defaults left out
  if (row == 0 && col == 0) return 3;
  if (col == 0) return 3 + Digits(row + 1);
  if (row == 0) return 4 + Digits(col + 1);
  return 4 + Digits(row + 1) + Digits(col + 1);
}

// The cheapest cursor move; `from_col` may be the column just past the last,
// where the cursor waits to wrap: only absolute moves and CR leave it.
std::size_t Move(int from_row, int from_col, int to_row, int to_col, int cols) {
  if (from_row == to_row && from_col == to_col) return 0;
  std::size_t best = Absolute(to_row, to_col);
  bool pending = from_col >= cols;
  int col = pending ? cols - 1 : from_col;
  if (to_row == from_row) {
    best = std::min(best, pending ? 1 + AlongRow(0, to_col) : AlongRow(col, to_col));
  } else if (to_row > from_row) {
    int down = to_row - from_row;
    std::size_t lf = static_cast<std::size_t>(down);
    if (!pending) {
      best = std::min({best, lf + AlongRow(col, to_col), CsiCount(down) + AlongRow(col, to_col)});
    }
    best = std::min(best, 1 + lf + AlongRow(0, to_col));  // CR, LFs
  } else if (!pending) {
    best = std::min(best, CsiCount(from_row - to_row) + AlongRow(col, to_col));
  }
  return best;
}

std::size_t ColourPart(int colour, bool fg) {
  if (colour == kDefaultColour) return 2;       // 39 / 49
  if (colour < 8) return 2;                     // 3n / 4n
  if (colour < 16) return fg ? 2 : 3;           // 9n / 10n
  if (colour < 256) return 5 + Digits(colour);  // 38;5;n
  return 5 + Digits((colour >> 16) & 255) + Digits((colour >> 8) & 255) + Digits(colour & 255) +
         2;  // 38;2;r;g;b
}

int FlagCount(std::uint8_t flags) { return __builtin_popcount(flags); }

// The shortest SGR that turns pen `from` into pen `to`.
std::size_t PenChange(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  struct Sgr {
    std::size_t parts = 0, chars = 0;
    void Add(std::size_t n) {
      ++parts;
      chars += n;
    }
    // ESC [, the parts with a ; between each two, m.
    std::size_t Bytes() const { return 2 + chars + (parts - 1) + 1; }
  };
  // From scratch: reset (an empty first part means 0), then whatever `to` needs.
  Sgr reset;
  reset.Add(0);
  for (int i = 0; i < FlagCount(to.flags); ++i) reset.Add(1);
  if (to.fg != kDefaultColour) reset.Add(ColourPart(to.fg, true));
  if (to.bg != kDefaultColour) reset.Add(ColourPart(to.bg, false));
  std::size_t best = reset.Bytes();
  // Changes only, when no flag has to go.
  if ((from.flags & ~to.flags) == 0) {
    Sgr change;
    for (int i = 0; i < FlagCount(static_cast<std::uint8_t>(to.flags & ~from.flags)); ++i) {
      change.Add(1);
    }
    if (to.fg != from.fg) change.Add(ColourPart(to.fg, true));
    if (to.bg != from.bg) change.Add(ColourPart(to.bg, false));
    best = std::min(best, change.Bytes());
  }
  return best;
}

// The cheapest way from the cursor at (row, col), with `pen`, to column `to`
// of row `r` of `after`: a cursor move, or, along the same row, writing the
// unchanged cells in between again when they all are in that pen.
std::size_t Reach(const Snapshot& after, int row, int col, const Pen& pen, int r, int to) {
  std::size_t move = Move(row, col, r, to, after.cols);
  if (r == row && to > col && col < after.cols) {
    std::size_t rewrite = 0;
    for (int k = col; k < to && rewrite < move; ++k) {
      const ScreenCell& between = after.at(r, k);
      rewrite = between.pen == pen ? rewrite + Utf8Length(between.ch) : move;
    }
    move = std::min(move, rewrite);
  }
  return move;
}

// Painting runs of cells in reading order, with erase and repeat.
class Painter {
 public:
  Painter(const Snapshot& shown, Repeat repeat) : shown_(shown), repeat_(repeat) {
    row_ = shown.cursor_row;
    col_ = shown.cursor_col;
    pen_ = shown.pen;
  }

  // The whole screen erased with `pen` (CSI 2 J, the cursor stays).
  void ClearTo(const Pen& pen) {
    bytes_ += PenChange(pen_, pen) + 4;
    pen_ = pen;
    for (ScreenCell& cell : shown_.cells) cell = ScreenCell{U' ', pen};
  }

  std::size_t Paint(const Snapshot& after) {
    for (int r = 0; r < after.rows; ++r) {
      int c = 0;
      while (c < after.cols) {
        const ScreenCell& want = after.at(r, c);
        if (shown_.at(r, c) == want) {
          ++c;
          continue;
        }
        int end = c + 1;  // the run of cells that differ and all want the same
        while (end < after.cols && after.at(r, end) == want && !(shown_.at(r, end) == want)) ++end;
        PaintRun(after, r, c, end, want);
        c = end;
      }
    }
    if (after.cursor_visible != shown_.cursor_visible) bytes_ += 6;
    return bytes_ + Move(row_, col_, after.cursor_row, after.cursor_col, after.cols);
  }

 private:
  void PaintRun(const Snapshot& after, int r, int from, int to, const ScreenCell& want) {
    std::size_t move = Reach(after, row_, col_, pen_, r, from);
    std::size_t n = static_cast<std::size_t>(to - from);
    std::size_t glyph = Utf8Length(want.ch);
    std::size_t write = n * glyph;
    std::size_t repeat =
        n > 1 && repeat_ == Repeat::Yes ? glyph + CsiCount(static_cast<int>(n - 1)) : write;
    bool erasable = want.ch == U' ' && want.pen.flags == 0;
    std::size_t erase = !erasable ? SIZE_MAX : to == after.cols ? 3 : CsiCount(static_cast<int>(n));
    bytes_ += move + PenChange(pen_, want.pen) + std::min({write, repeat, erase});
    pen_ = want.pen;
    row_ = r;
    col_ = erase < std::min(write, repeat) ? from : to;  // erasing leaves the cursor
    for (int k = from; k < to; ++k)
      shown_.cells[static_cast<std::size_t>(r * after.cols + k)] = want;
  }

  Snapshot shown_;
  Repeat repeat_;
  std::size_t bytes_ = 0;
  int row_, col_;
  Pen pen_;
};

}  // namespace

std::size_t LeastBytesErasing(const Snapshot& before, const Snapshot& after, Repeat repeat) {
  std::size_t best = Painter(before, repeat).Paint(after);
  // A clear first, to the pen of any blank cell that wants no attribute.
  std::vector<Pen> pens;
  for (const ScreenCell& cell : after.cells) {
    if (cell.ch != U' ' || cell.pen.flags != 0) continue;
    if (std::find(pens.begin(), pens.end(), cell.pen) == pens.end()) pens.push_back(cell.pen);
  }
  for (const Pen& pen : pens) {
    Painter painter(before, repeat);
    painter.ClearTo(pen);
    best = std::min(best, painter.Paint(after));
  }
  return best;
}

std::size_t LeastBytes(const Snapshot& before, const Snapshot& after) {
  std::size_t bytes = 0;
  int row = before.cursor_row, col = before.cursor_col;
  Pen pen = before.pen;
  for (int r = 0; r < after.rows; ++r) {
    for (int c = 0; c < after.cols; ++c) {
      const ScreenCell& want = after.at(r, c);
      if (r < before.rows && c < before.cols && before.at(r, c) == want) continue;
      bytes += Reach(after, row, col, pen, r, c) + PenChange(pen, want.pen) + Utf8Length(want.ch);
      pen = want.pen;
      row = r;
      col = c + 1;
    }
  }
  if (after.cursor_visible != before.cursor_visible) bytes += 6;  // ESC [ ? 25 h / l
  bytes += Move(row, col, after.cursor_row, after.cursor_col, after.cols);
  return bytes;
}

std::size_t ModeBytes(std::string_view out) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] != '\x1b') continue;
    if (out[i + 1] == '=' || out[i + 1] == '>') {  // keypad modes
      bytes += 2;
      ++i;
      continue;
    }
    if (out[i + 1] != '[' || i + 2 >= out.size() || out[i + 2] != '?') continue;
    std::size_t end = i + 3;
    while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) ++end;
    if (end == out.size() || (out[end] != 'h' && out[end] != 'l')) continue;
    std::string_view params = out.substr(i + 3, end - i - 3);
    if (params != "25") bytes += end + 1 - i;
    i = end;
  }
  return bytes;
}

Snapshot Snap(const test_support::VirtualScreen& screen) {
  Snapshot s;
  s.cols = screen.cols();
  s.rows = screen.rows();
  s.cells.reserve(static_cast<std::size_t>(s.cols * s.rows));
  for (int row = 0; row < s.rows; ++row)
    for (int col = 0; col < s.cols; ++col)
      s.cells.push_back({screen.cell(col, row).code, screen.pen(col, row)});
  test_support::TerminalCursor cursor = screen.cursor();
  s.cursor_row = cursor.row;
  s.cursor_col = cursor.col;
  s.cursor_visible = cursor.visible;
  s.pen = screen.pen();
  return s;
}

}  // namespace bench
