// The screen model's drawing helpers and test pictures.
#include "forms/grid.h"

#include <algorithm>

#include "failure/hex.h"

namespace forms {

// The clamp keeps every row below rows_ inside the fixed cell array: 0 becomes 1 row, 30 becomes
// 25.
Grid::Grid(int rows) : rows_(std::clamp(rows, 1, kRows)) {}

void Grid::put(int col, int row, Cell cell, const Rect& clip) {
  // at() checks no bounds, so both tests come first; the default clip has 25 rows, and only
  // contains() drops row 24 on a 24-row screen.
  if (contains(col, row) && clip.contains({col, row})) at(col, row) = cell;
}

void Grid::write(int col, int row, std::string_view text, Attr attr, const Rect& clip) {
  // The column advances even for dropped characters, so text starting at column -2 shows its third
  // character at column 0.
  for (unsigned char ch : text) put(col++, row, Cell{ch, attr}, clip);
}

// Row by row over the part of `area` that lies in the screen and in `clip`.
void Grid::fill(const Rect& area, Cell cell, const Rect& clip) {
  int left = std::max({area.col, clip.col, 0});
  int right = std::min({area.col + area.width, clip.col + clip.width, kColumns});
  int top = std::max({area.row, clip.row, 0});
  int bottom = std::min({area.row + area.height, clip.row + clip.height, rows_});
  // With no columns in common, at(left, row) could name a cell off the screen; with no rows in
  // common the loop simply doesn't run.
  if (left >= right) return;
  for (int row = top; row < bottom; ++row) std::fill_n(&at(left, row), right - left, cell);
}

std::string Grid::TextDump(const Rect& area) const {
  std::string out;
  for (int row = area.row; row <= area.bottom(); ++row) {
    if (row > area.row) out += '\n';
    for (int col = area.col; col <= area.right(); ++col)
      out += contains(col, row) ? static_cast<char>(at(col, row).ch) : ' ';
  }
  return out;
}

std::string Grid::AttrDump(const Rect& area) const {
  std::string out;
  for (int row = area.row; row <= area.bottom(); ++row) {
    if (row > area.row) out += '\n';
    for (int col = area.col; col <= area.right(); ++col) {
      // Cells off the screen count as attribute 0, so rows keep their length.
      out += Hex(contains(col, row) ? at(col, row).attr : 0, 2);
    }
  }
  return out;
}

}  // namespace forms
