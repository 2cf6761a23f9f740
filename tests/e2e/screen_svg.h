// Pictures of a terminal screen for the README: its cells as UTF-8 text, and
// as an SVG image in the colours of a PC text screen.
#pragma once

#include <string>

#include "tests/support/virtual_screen.h"

namespace e2e {

using test_support::VirtualScreen;

// The classic VGA palette: the colour of PC colour 0..15 as "#rrggbb".
const char* VgaColour(int pc_colour);

// Every cell's glyph, one line per row, each line ending in '\n'.
std::string ScreenText(const VirtualScreen& screen);

// An SVG image of the screen, 10 x 20 pixels a cell: one rectangle per cell
// in its background colour, and one glyph per cell that is not blank, in
// its foreground colour and a monospace font. The terminal's default
// colours stand for light grey on black, as on a PC screen.
// Throws std::invalid_argument for a cell whose colour is no PC colour.
std::string ScreenSvg(const VirtualScreen& screen);

}  // namespace e2e
