// What a terminal shows, and the fewest bytes that take it from one picture to
// the next: the yardstick for the bytes the program writes per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/virtual_screen.h"

namespace bench {

// Colours and attributes as the terminal holds them (the in-memory
// terminal's Pen): a colour is kDefaultColour, a palette index 0..255, or
// kRgbColour + 0xRRGGBB.
using test_support::kDefaultColour;
using test_support::Pen;

struct ScreenCell {
  char32_t ch = U' ';
  Pen pen;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

struct Snapshot {
  int cols = 0;
  int rows = 0;
  std::vector<ScreenCell> cells;  // row by row
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = true;
  Pen pen;  // the pen the next character would be written with

  const ScreenCell& at(int row, int col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
  }
};

// What the in-memory terminal shows now. It carries out every sequence it is
// sent as xterm does (erases in the pen's colours, repeats), so the picture
// is the one the bytes make on a terminal that can do all they ask.
Snapshot Snap(const test_support::VirtualScreen& screen);

// The fewest bytes an xterm-class terminal needs to go from `before` to
// `after`: each changed cell's glyph in UTF-8, the colour changes between
// them (the shortest SGR for the pen wanted, from the pen in force), the
// cursor moves between them (the cheapest of absolute and relative moves, or
// rewriting the unchanged cells in between when that is cheaper), then the
// cursor's visibility and place as `after` has them. Cells are written in
// reading order, which is how every renderer of a row-major grid writes.
std::size_t LeastBytes(const Snapshot& before, const Snapshot& after);

// Whether the terminal may be sent REP (repeat the character just written).
enum class Repeat { No, Yes };

// The fewest bytes when the terminal's erase sequences, and with Repeat::Yes
// its repeat, may be used as well: ED, EL and ECH fill cells with the pen in
// force (its colours, no attributes), as xterm does with bce, and REP
// repeats the character just written, as xterm does. Worked out by a plan
// that any renderer could follow, so it is reachable and stands close to
// the true least: maybe clear the whole screen to one pen first, then paint
// each run of equal cells that differs from what is shown by the cheapest of
// writing it out, writing one character and repeating it, or erasing it (to
// the end of the row, where the run ends there).
std::size_t LeastBytesErasing(const Snapshot& before, const Snapshot& after, Repeat repeat);

// The bytes of `out` that switch terminal modes (DEC private modes other than
// the cursor's visibility, keypad modes) rather than draw: a program sends
// them once, with its first frame, and no picture counts them.
std::size_t ModeBytes(std::string_view out);

}  // namespace bench
