// The README's screen pictures: text and SVG.
#include "tests/e2e/screen_svg.h"

#include <stdexcept>

#include "cp437/cp437.h"

namespace e2e {
namespace {

using cp437::Utf8;
using test_support::kDefaultColour;
using test_support::ScreenCell;

// A cell of 10 x 20 pixels fits the advance (0.6 em) and the full height of
// the box-drawing glyphs (1.16 em) of a 16.6-pixel DejaVu Sans Mono, so that
// frame lines join from cell to cell.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
constexpr int kBaseline = 16;
constexpr int kPcLightGrey = 7;
constexpr int kPcBlack = 0;

constexpr const char* kVgaPalette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

int PcColourOf(int colour, int default_colour, int col, int row) {
  if (colour == kDefaultColour) return default_colour;
  if (colour < 0 || colour > 15)
    throw std::invalid_argument("cell " + std::to_string(col) + "," + std::to_string(row) +
                                " has a colour outside the 16 PC colours");
  return colour;
}

// The glyph as SVG text content.
std::string Escaped(char32_t code) {
  switch (code) {
    case U'&':
      return "&amp;";
    case U'<':
      return "&lt;";
    case U'>':
      return "&gt;";
    default:
      return Utf8(code);
  }
}

}  // namespace

const char* VgaColour(int pc_colour) { return kVgaPalette[pc_colour & 15]; }

std::string ScreenText(const VirtualScreen& screen) {
  std::string text;
  for (int row = 0; row < screen.rows(); ++row) {
    for (int col = 0; col < screen.cols(); ++col) text += Utf8(screen.cell(col, row).code);
    text += '\n';
  }
  return text;
}

std::string ScreenSvg(const VirtualScreen& screen) {
  const int width = screen.cols() * kCellWidth;
  const int height = screen.rows() * kCellHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) + "\">\n";
  // A class per colour keeps the file small: cN fills with PC colour N.
  svg += "<style>\n";
  for (int c = 0; c < 16; ++c) svg += ".c" + std::to_string(c) + "{fill:" + VgaColour(c) + "}\n";
  svg +=
      "text{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,monospace;"
      "font-size:16.6px;text-anchor:middle;white-space:pre}\n</style>\n";
  std::string glyphs;
  for (int row = 0; row < screen.rows(); ++row) {
    for (int col = 0; col < screen.cols(); ++col) {
      const ScreenCell cell = screen.cell(col, row);
      const int bg = PcColourOf(cell.colours.bg, kPcBlack, col, row);
      const int fg = PcColourOf(cell.colours.fg, kPcLightGrey, col, row);
      const std::string x = std::to_string(col * kCellWidth);
      const std::string y = std::to_string(row * kCellHeight);
      svg += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + std::to_string(kCellWidth) +
             "\" height=\"" + std::to_string(kCellHeight) + "\" class=\"c" + std::to_string(bg) +
             "\"/>\n";
      if (cell.code == U' ' || cell.code == 0xA0) continue;
      // Centred in the cell.
      glyphs += "<text x=\"" + std::to_string(col * kCellWidth + kCellWidth / 2) + "\" y=\"" +
                std::to_string(row * kCellHeight + kBaseline) + "\" class=\"c" +
                std::to_string(fg) + "\">" + Escaped(cell.code) + "</text>\n";
    }
  }
  svg += glyphs;  // every glyph above every background, so none is covered
  svg += "</svg>\n";
  return svg;
}

}  // namespace e2e
