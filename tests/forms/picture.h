// Readable pictures of the screen model for golden comparisons: box and
// symbol glyphs as ASCII look-alikes, attributes as one letter each.
#pragma once

#include <map>
#include <string>

#include "forms/grid.h"

namespace forms::testing {

// The four corners of a single-line frame.
inline bool IsFrameCorner(std::uint8_t ch) {
  return ch == 0xDA || ch == 0xBF || ch == 0xC0 || ch == 0xD9;
}

inline char GlyphLookAlike(std::uint8_t ch) {
  if (IsFrameCorner(ch)) return '+';
  switch (ch) {
    case 0xB0:
      return ':';  // desktop shade
    case 0xC4:
      return '-';
    case 0xB3:
      return '|';
    case 0xF0:
      return '=';  // control-menu box
    case 0x19:
      return 'v';  // minimize
    case 0x18:
      return '^';  // maximize
    case 0x12:
      return '%';  // restore
    case 0x10:
      return '>';  // focus marks
    case 0x11:
      return '<';
    default:
      return ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
  }
}

inline std::string Picture(const Grid& grid, const Rect& area = Grid::kWhole) {
  std::string out;
  for (int row = area.row; row <= area.bottom(); ++row) {
    for (int col = area.col; col <= area.right(); ++col)
      out += GlyphLookAlike(grid.at(col, row).ch);
    out += '\n';
  }
  return out;
}

// Each attribute as the letter `legend` gives it ('?' for one not listed).
inline std::string AttrPicture(const Grid& grid, const std::map<Attr, char>& legend,
                               const Rect& area = Grid::kWhole) {
  std::string out;
  for (int row = area.row; row <= area.bottom(); ++row) {
    for (int col = area.col; col <= area.right(); ++col) {
      auto it = legend.find(grid.at(col, row).attr);
      out += it == legend.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

}  // namespace forms::testing
