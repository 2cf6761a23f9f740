// The running form's state, shared by the runtime's parts (not for programs).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "forms/display.h"
#include "forms/form_desc.h"
#include "forms/panel.h"
#include "forms/runtime.h"
#include "forms/window.h"
#include "forms/window_geometry.h"
#include "forms/window_menu.h"

namespace forms {

// Thrown to end the run without a report: EndProgram, Close, Ctrl+C, hang-up.
struct EndRequest {
  Ending ending;
  int status;
};

// What the left mouse button, held down on the form's frame or on the form
// itself outside its controls, does when it moves and when it is released.
// A button held down is the panel's to follow (Panel::held); the mouse holds
// one of the two at most.
struct MouseCapture {
  enum class Kind { None, Form, Move, Size } kind = Kind::None;
  FrameZone zone = FrameZone::Outside;  // Size: the border or corner held
  Point start{};                        // where the press was
  Rect start_frame{};                   // the frame at the press
};

// What a modal step (message box, window menu) draws over the form while it
// runs, and where a cursor that cannot be hidden stands meanwhile.
struct Overlay {
  std::function<void(Grid&)> draw;
  std::function<Point()> rest;  // empty: where it would stand without the overlay
};

struct Runtime::State {
  explicit State(Display& d) : display(d), grid(d.ScreenRows()) {}

  Display& display;
  Grid grid;  // the whole screen, as many rows as the display has
  std::span<const EventEntry> events;
  Panel panel;  // the form's controls, [0] the form; empty until created
  Window window;
  bool shown = false;         // the form is on the screen (or its icon)
  bool screen_taken = false;  // a window has been shown: frames go to the display
  MouseCapture capture;
  // The modal steps' overlays, drawn in order over the form.
  std::vector<Overlay> overlays;

  // Redraws the whole screen model and, once a window has been shown,
  // presents it with the cursor.
  void Show();
  // The next input event, for RunModal alone; Ctrl+C and the end of input
  // end the run. A change of the screen's rows is taken here: the screen
  // model follows the display, and everything is laid out and drawn again.
  Event NextEvent();
  // Runs the EventTable's first procedure for (control, event), if any.
  void RaiseEvent(std::uint8_t control, EventCode event);
  // Nothing held by the mouse on the form: no capture, no button pressed.
  void LetGoOfMouse();
  // Where the cursor goes: the insertion point of a focused text box, or
  // hidden below the form (resting on the focused control where it cannot
  // be hidden).
  Cursor CursorNow() const;
  Point RestPlace(Point otherwise) const;
  // The client area now, and a control's rectangle on the screen.
  Rect Client() const { return ClientArea(window.frame()); }
  Rect PlaceOf(int control) const;
};

// An overlay pushed for as long as a modal step runs.
class OverlayScope {
 public:
  OverlayScope(Runtime::State& state, std::function<void(Grid&)> draw,
               std::function<Point()> rest = {})
      : state_(state) {
    state_.overlays.push_back({std::move(draw), std::move(rest)});
  }
  ~OverlayScope() { state_.overlays.pop_back(); }
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;

 private:
  Runtime::State& state_;
};

// The first procedure in `events` for (control, event); the table ends at
// its first (0, 0) entry. Null when there is none.
Procedure FindProcedure(std::span<const EventEntry> events, std::uint8_t control, EventCode event);

// What a modal step says of each event it is handed: whether the modal run
// goes on or is done.
enum class StepResult { Continue, Done };
using ModalStep = std::function<StepResult(const Event&)>;

// The one way input reaches the runtime (modal.cpp). First the mouse is let
// go of (whatever a press held before belongs to no step); then the screen
// is shown, and each next event is handed to `step` until it says it is
// done, the screen shown again after each one (unless more input is already
// waiting: it is taken first, and shown once). Returns when the step is done;
// an EndRequest or a Failure thrown by a step goes through.
void RunModal(Runtime::State& state, const ModalStep& step);

// The modal steps, each in its own file.
// The form's step, run until the run ends (event_loop.cpp).
[[noreturn]] void RunEventLoop(Runtime::State& state);
// The window menu in `box` until it closes; the command chosen, if any (window_commands.cpp).
std::optional<WindowCommand> RunWindowMenu(Runtime::State& state, const Rect& box,
                                           std::span<const MenuItem> items);
// The message box over whatever is shown, until it is closed (message_box.cpp).
int RunMessageBox(Runtime::State& state, std::string_view text);

// The window commands (window_commands.cpp): run one, with Move and Size by
// the keys as modal steps; open the form's window menu; move or size the
// frame by dragging it.
void RunWindowCommand(Runtime::State& state, WindowCommand command);
void OpenFormMenu(Runtime::State& state);
void StartFrameDrag(Runtime::State& state, FrameZone zone, Point at);
void FollowFrameDrag(Runtime::State& state, Point at);

}  // namespace forms
