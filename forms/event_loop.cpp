// The form's step, which the event loop runs: keys and mouse actions to the
// window commands and to the form's controls; clicks and the form's click
// reach the program through its EventTable.
#include <utility>
#include <variant>

#include "forms/runtime_state.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

using Kind = MouseCapture::Kind;

void Click(Runtime::State& state, int control) {
  state.RaiseEvent(static_cast<std::uint8_t>(control), EventCode::Click);
}

void HandleKey(Runtime::State& state, const KeyEvent& key) {
  if (auto command = CommandOfKey(key.key)) {
    RunWindowCommand(state, *command);  // nothing unless offered
    return;
  }
  if (key.key == Key::AltSpace || key.key == Key::AltMinus) {
    OpenFormMenu(state);
    return;
  }
  // A minimized form shows no controls: only its window keys work.
  // Alt+F4 is bound to no command of this kind of form.
  if (state.window.state() == WindowState::Minimized) return;
  if (int button = PanelKey(state.panel, key)) Click(state, button);
}

void PressInClient(Runtime::State& state, Point p) {
  const int target = PanelPress(state.panel, state.Client(), p);
  if (target == 0) {
    state.panel.held = 0;
    state.capture = {Kind::Form, FrameZone::Client, p, {}};
  } else if (state.panel.held) {
    state.capture = {};
  }
}

void Press(Runtime::State& state, Point p) {
  if (state.window.state() == WindowState::Minimized) {
    if (state.window.Icon(state.panel.controls.front().caption).contains(p)) OpenFormMenu(state);
    return;
  }
  const Window& window = state.window;
  switch (FrameZone zone = HitZone(window.frame(), p)) {
    case FrameZone::Outside:
      return;
    case FrameZone::Client:
      PressInClient(state, p);
      return;
    case FrameZone::ControlMenuBox:
      OpenFormMenu(state);
      return;
    case FrameZone::MinimizeBox:
      RunWindowCommand(state, WindowCommand::Minimize);
      return;
    case FrameZone::MaximizeBox:
      RunWindowCommand(state, window.state() == WindowState::Maximized ? WindowCommand::Restore
                                                                       : WindowCommand::Maximize);
      return;
    default:
      StartFrameDrag(state, zone, p);
      return;
  }
}

void Release(Runtime::State& state, Point p) {
  const MouseCapture capture = std::exchange(state.capture, {});
  if (int button = PanelRelease(state.panel, state.Client(), p)) {
    Click(state, button);
  } else if (capture.kind == Kind::Form && state.Client().contains(p) &&
             ControlAt(state.panel, state.Client(), p) == 0) {
    Click(state, 0);
  }
}

void HandleMouse(Runtime::State& state, const MouseEvent& mouse) {
  const Point p{mouse.col, mouse.row};
  switch (mouse.action) {
    case MouseAction::Press:
      Press(state, p);
      return;
    case MouseAction::Release:
      Release(state, p);
      return;
    case MouseAction::Drag:
      if (state.panel.held)
        PanelDrag(state.panel, state.Client(), p);
      else
        FollowFrameDrag(state, p);
      return;
  }
}

}  // namespace

void RunEventLoop(Runtime::State& state) {
  // The form's step is never done, so RunModal never returns and neither
  // does this (the loop says so to the compiler): the run ends by an
  // EndRequest or a Failure thrown out of the step.
  for (;;) {
    RunModal(state, [&state](const Event& event) {
      if (!state.shown) return StepResult::Continue;  // a hidden form takes no input
      if (auto* key = std::get_if<KeyEvent>(&event))
        HandleKey(state, *key);
      else if (auto* mouse = std::get_if<MouseEvent>(&event); mouse && IsLeftButtonAction(*mouse))
        HandleMouse(state, *mouse);
      return StepResult::Continue;
    });
  }
}

}  // namespace forms
