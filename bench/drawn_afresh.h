// The first screen drawn afresh in this process by the program's own
// renderer, with rep proven or not: a real run's first frame goes out before
// the terminal can have proven anything, so the frame that rep makes
// smallest is measured here, on the picture that run showed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/grid.h"
#include "forms/terminal/renderer.h"
#include "tests/support/virtual_screen.h"

namespace bench {

// The grid whose picture the in-memory terminal shows (code page 437, PC
// colours); nullopt where a cell shows what no grid cell can.
std::optional<forms::Grid> GridShown(const test_support::VirtualScreen& screen);

// The bytes the renderer writes to draw `grid` from nothing, with the cursor
// hidden at `parked`, on a terminal that has proven `proof`: described as the
// program reads its description in the environment `env` (NAME=value, as
// the program is given it: TERM, the locale). Empty, with the reason in
// `why_not`, when there is no such description.
std::string DrawAfresh(const forms::Grid& grid, forms::Point parked,
                       const std::vector<std::string>& env, forms::terminal::RepeatProof proof,
                       std::string& why_not);

}  // namespace bench
