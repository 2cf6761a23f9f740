// How the screen model fits the terminal: the rows it gets, and what a
// terminal too small for it shows instead.
#pragma once

#include <string>
#include <vector>

#include "forms/terminal/renderer.h"

namespace forms::terminal {

// The least terminal that shows the whole screen: 80 x 24, where the
// screen is 80 x 24; from 25 rows on it is 80 x 25.
inline constexpr int kLeastColumns = 80;
inline constexpr int kLeastRows = 24;

bool TooSmall(int columns, int rows);

// The rows of the screen model on a terminal of `terminal_rows` rows: 25
// where they fit, 24 otherwise (a smaller terminal shows the notice).
int ScreenRowsFor(int terminal_rows);

// The notice's lines for a terminal of `columns` x `rows`: its size and the
// size needed, broken at blanks (a size is never broken) to fit a line
// that leaves the last column free; no more lines than there are rows.
std::vector<std::string> SizeNoticeLines(int columns, int rows);

// The bytes that clear the terminal and show the notice, centred, in the
// terminal's own colours, the cursor hidden where it can be.
std::string SizeNotice(const Capabilities& caps, int columns, int rows);

}  // namespace forms::terminal
