// The running runtime's state: the screen model and the display it goes to,
// the form, and the stack of modals with the one modal loop that runs them
// (the runtime's own, not for programs).
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/display.h"
#include "forms/form.h"
#include "forms/grid.h"
#include "forms/modal.h"
#include "forms/runtime.h"

namespace forms {

struct Runtime::State {
 public:
  explicit State(Display& display);
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // The screen model as last drawn, and the whole screen (80 columns by as
  // many rows as the display has).
  const Grid& grid() const { return grid_; }
  Rect screen() const { return grid_.whole(); }

  // The form: created hidden by RunStartupForm, at the bottom of the stack
  // from the start.
  Form& form() { return form_; }
  const Form& form() const { return form_; }

  // From the first window shown on (the form, or a message box during the
  // load event), every frame goes to the display; before it, none does.
  void TakeScreen() { screen_taken_ = true; }

  // Draws the desktop and every modal on it, bottom to top, and presents the
  // picture with the cursor where the topmost modal puts it.
  void Show();

  // The modal loop: puts `modal` on top of the stack and hands it each next
  // event until it is done (none) or the run ends (how, handed up). When it
  // starts, every modal on the stack lets go of the mouse, and the screen is
  // shown; after each event it is shown again, unless more input is already
  // waiting (then it is taken first, and shown once). Ctrl+C and the end of
  // input end the run here; a change of the screen's rows goes to every
  // modal on the stack and is shown at once.
  [[nodiscard]] std::optional<RunEnd> RunModal(Modal& modal);

  // The form's own loop, at the bottom of the stack: the form is never done,
  // so this returns only when the run ends.
  [[nodiscard]] RunEnd RunFormLoop();

  // Leaves the screen as the run's end wants (once, at the end).
  void Finish(Ending ending, std::string_view report) { display_.Finish(ending, report); }

 private:
  std::optional<RunEnd> Loop(Modal& top);
  std::variant<Event, RunEnd> NextEvent();
  Cursor CursorNow() const;

  Display& display_;
  Grid grid_;  // the whole screen, as many rows as the display has
  Form form_;
  std::vector<Modal*> stack_;  // bottom to top; the form first
  bool screen_taken_ = false;
};

// The message box over whatever is shown, until it is closed (none) or the
// run ends (message_box.cpp).
[[nodiscard]] std::optional<RunEnd> RunMessageBox(Runtime::State& runtime, std::string_view text);

}  // namespace forms
