// Text pictures of the terminal's screen, to compare with golden ones.
//
// A glyph picture is UTF-8 text, one line per row, each character one cell.
// Both sides go through code page 437 before they are compared, so a cell
// matches when it shows the same code-page-437 glyph. A colour picture has
// one letter per cell, standing for a (foreground, background) pair.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/glyphs.h"
#include "tests/support/virtual_screen.h"

namespace e2e {

using test_support::Colours;
using test_support::kDefaultColour;
using test_support::kOtherColour;
using test_support::ScreenCell;
using test_support::TerminalCursor;
using test_support::VirtualScreen;

struct Area {
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;
};

// The screen's glyphs in `area` (the whole screen by default), rows joined by '\n'.
std::string GlyphPicture(const VirtualScreen& screen);
std::string GlyphPicture(const VirtualScreen& screen, Area area);

// A golden glyph picture in the same form as GlyphPicture's: every character
// replaced by the glyph of its code-page-437 byte.
using test_support::Normalized;

// Letters for colour pairs.
using Legend = std::map<char, Colours>;

// The screen's colours as letters ('?' for a pair the legend lacks).
std::string ColourPicture(const VirtualScreen& screen, const Legend& legend);
std::string ColourPicture(const VirtualScreen& screen, const Legend& legend, Area area);
std::string Joined(const std::vector<std::string>& rows);

// Code-page-437 bytes of UTF-8 text ('?' for a character it lacks), and back.
std::string Cp437(std::string_view utf8);
std::string FromCp437(std::string_view bytes);

// Writes `text` (UTF-8) into a picture row from `col` on.
using test_support::Decode;
using test_support::Put;

}  // namespace e2e
