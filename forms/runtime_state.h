// The running form's state, shared by the runtime's parts (not for programs).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "forms/control.h"
#include "forms/display.h"
#include "forms/form_desc.h"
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

// Who holds the left mouse button down, and what its moves do.
struct MouseCapture {
  enum class Kind { None, Button, Form, Move, Size } kind = Kind::None;
  int control = 0;                      // Button: the button pressed
  FrameZone zone = FrameZone::Outside;  // Size: the border or corner held
  Point start{};                        // where the press was
  Rect start_frame{};                   // the frame at the press
};

// What a nested loop (message box, window menu) draws over the form while it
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
  std::vector<Control> controls;  // [0] the form; empty until created
  Window window;
  bool shown = false;         // the form is on the screen (or its icon)
  bool screen_taken = false;  // a window has been shown: frames go to the display
  int focus = 0;
  int pressed = 0;  // the button drawn pressed while the mouse holds it
  MouseCapture capture;
  // The nested loops' overlays, drawn in order over the form.
  std::vector<Overlay> overlays;

  // Redraws the whole screen model and, once a window has been shown,
  // presents it with the cursor.
  void Show();
  // The next input event; Ctrl+C and the end of input end the run. A change
  // of the screen's rows is taken here: the screen model follows the
  // display, and everything is laid out and drawn again.
  Event NextEvent();
  // Runs the EventTable's first procedure for (control, event), if any.
  void RaiseEvent(std::uint8_t control, std::uint8_t event);
  // Where the cursor goes: the insertion point of a focused text box, or
  // hidden below the form (resting on the focused control where it cannot
  // be hidden).
  Cursor CursorNow() const;
  Point RestPlace(Point otherwise) const;
  // The client area now, and a control's rectangle on the screen.
  Rect Client() const { return ClientArea(window.frame()); }
  Rect PlaceOf(int control) const;
};

// An overlay pushed for as long as a nested loop runs.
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
Procedure FindProcedure(std::span<const EventEntry> events, std::uint8_t control,
                        std::uint8_t event);

// The parts of the runtime, each in its own file.
void RunEventLoop(Runtime::State& state);                             // event_loop.cpp
void RunWindowCommand(Runtime::State& state, WindowCommand command);  // window_commands.cpp
void OpenFormMenu(Runtime::State& state);                             // window_commands.cpp
// Runs a window menu in `box` until it closes; the command chosen, if any.
std::optional<WindowCommand> RunWindowMenu(Runtime::State& state, const Rect& box,
                                           std::span<const MenuItem> items);  // window_commands.cpp
void StartFrameDrag(Runtime::State& state, FrameZone zone, Point at);         // window_commands.cpp
void FollowFrameDrag(Runtime::State& state, Point at);                        // window_commands.cpp
int RunMessageBox(Runtime::State& state, std::string_view text);              // message_box.cpp

}  // namespace forms
