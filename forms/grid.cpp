// The screen model's drawing helpers and test pictures.
#include "forms/grid.h"

#include <algorithm>

namespace forms {

Grid::Grid(int rows) : rows_(std::clamp(rows, 1, kRows)) {}

void Grid::put(int col, int row, Cell cell, const Rect& clip) {
  if (contains(col, row) && clip.contains({col, row})) at(col, row) = cell;
}

void Grid::write(int col, int row, std::string_view text, Attr attr, const Rect& clip) {
  for (unsigned char ch : text) put(col++, row, Cell{ch, attr}, clip);
}

void Grid::fill(const Rect& area, Cell cell, const Rect& clip) {
  for (int row = area.row; row < area.row + area.height; ++row)
    for (int col = area.col; col < area.col + area.width; ++col) put(col, row, cell, clip);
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
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int row = area.row; row <= area.bottom(); ++row) {
    if (row > area.row) out += '\n';
    for (int col = area.col; col <= area.right(); ++col) {
      Attr a = contains(col, row) ? at(col, row).attr : 0;
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
  }
  return out;
}

}  // namespace forms
