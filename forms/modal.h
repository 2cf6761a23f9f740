// A modal (the form, its window menu, Move and Size by keys, the message
// box), what one event does to it, and how the run's end is handed up from
// it (the runtime's own, not for programs).
#pragma once

#include <optional>

#include "failure/failure.h"
#include "forms/display.h"
#include "forms/event.h"
#include "forms/grid.h"
#include "forms/runtime.h"

namespace forms {

// How the whole run ends. Every modal and every step that can end the run
// returns it, and the modal loops hand it up to RunStartupForm, which leaves
// the screen and gives the exit status as the way says.
struct RunEnd {
  enum class Way {
    Closed,       // EndProgram, or the window's Close command: no form is left
    Interrupted,  // Ctrl+C at the keyboard
    HungUp,       // the input is gone
    Failed,       // a failure, reported
  };
  Way way = Way::Closed;
  Failure failure{};  // Failed: what failed, and where
};

// The one exception the runtime throws itself, and only to leave a program's
// procedure in the middle, which nothing but an exception can do: EndProgram
// throws it, and so does MsgBox when the run ends while the box is open. The
// runtime's call of the procedure catches it and hands its end up.
struct ProcedureLeft {
  RunEnd end;
};

// What one event did to the modal it was handed to.
struct StepResult {
  enum class Kind {
    Continue,  // the modal goes on
    Done,      // the modal is over: the one below it goes on
    EndsRun,   // every modal is over: the run ends as `end` says
  };
  Kind kind = Kind::Continue;
  RunEnd end{};

  static StepResult Continue() { return {}; }
  static StepResult Done() { return {Kind::Done}; }
  static StepResult Ends(const RunEnd& end) { return {Kind::EndsRun, end}; }
  // Goes on, unless the run ends.
  static StepResult ContinueUnless(const std::optional<RunEnd>& end) {
    return end ? Ends(*end) : Continue();
  }
};

// One modal: what it draws, where the cursor goes while it runs, what an
// event does to it, and what becomes of it when the screen changes. The
// modals stand on a stack that the modal loop owns (Runtime::State), the
// form at the bottom; each next event goes to the topmost.
class Modal {
 public:
  virtual ~Modal() = default;

  // Draws the modal over what the modals below it have drawn.
  virtual void Draw(Grid& grid) const = 0;

  // Where the cursor goes while this modal is the topmost that says so; none
  // leaves it to the modals below. `parked` is below the form, where a
  // failure report has a line of its own: a hidden cursor stands there.
  virtual std::optional<Cursor> CursorPlace(Point parked) const {
    (void)parked;
    return std::nullopt;
  }

  // The next event, while this modal is on top. `runtime` runs the modals
  // that this one opens above itself.
  virtual StepResult Handle(const Event& event, Runtime::State& runtime) = 0;

  // The screen changed its rows; `screen` is the whole new screen. Each
  // modal on the stack hears of it, the bottom one first, before the next
  // frame is drawn.
  virtual void Resize(const Rect& screen) { (void)screen; }

  // A modal opens above this one (or this one starts to run): whatever a
  // press of the mouse held belongs to no one any more.
  virtual void LetGoOfMouse() {}
};

}  // namespace forms
