// The seam between the forms runtime and whatever shows its screen.
#pragma once

#include <string_view>

#include "forms/event.h"
#include "forms/grid.h"

namespace forms {

// Where the terminal's cursor goes after a frame. When it is hidden, it still
// stands at `at`: the runtime parks it below the form, so that a failure
// report written there stands on its own line under the picture. A terminal
// that cannot hide the cursor shows it at `rest` instead, on the focused
// control where it does no harm, and takes it to `at` only for a report.
struct Cursor {
  Point at{0, Grid::kRows - 1};
  bool visible = false;
  Point rest = at;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// How the screen is left when the program ends.
enum class Ending {
  Cleared,      // every cell blank in the terminal's default colours, cursor top left
  Kept,         // the picture stays as it is
  Report,       // the picture stays; the report line is written at the cursor
  Interrupted,  // Ctrl+C: cleared as for Cleared; the caller then ends by SIGINT
};

class Display {
 public:
  virtual ~Display() = default;

  // The rows of the screen the runtime draws on, 80 columns wide: 25, or 24
  // on a terminal of fewer than 25 rows. Known from the start; when it
  // changes, NextEvent returns a ResizeEvent.
  virtual int ScreenRows() const = 0;

  // Shows the grid: the first call takes over the screen, later ones send only
  // what changed, each in one write. Nothing reaches the screen before the first call.
  virtual void Present(const Grid& grid, const Cursor& cursor) = 0;

  // Waits, asleep, for the next input event.
  virtual Event NextEvent() = 0;

  // Whether input has come that NextEvent will hand out without waiting. The
  // runtime draws its own answers to input only once it has caught up, so a
  // paste that comes faster than frames can be drawn is taken at once and
  // drawn when it has been taken. A display that is never ahead says no.
  virtual bool InputWaiting() { return false; }

  // Leaves the screen as `ending` says and puts the terminal's modes back.
  // For Ending::Report, `report` is written where the cursor stands, with a
  // line end (CR LF) before and after it.
  virtual void Finish(Ending ending, std::string_view report) = 0;
};

}  // namespace forms
