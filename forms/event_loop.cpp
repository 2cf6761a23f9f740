// The form's event loop: keys and mouse actions to focus, typing, clicks and
// window commands; clicks and the form's click reach the program through
// its EventTable.
#include <algorithm>
#include <variant>

#include "forms/focus.h"
#include "forms/runtime_state.h"

namespace forms {

namespace {

using Kind = MouseCapture::Kind;

void Click(Runtime::State& state, int button) {
  state.RaiseEvent(static_cast<std::uint8_t>(button), kClickEvent);
}

// The first visible, enabled button with the setting (default or cancel), 0 for none.
int ButtonWith(const Runtime::State& state, bool ControlDesc::*setting) {
  for (int i = 1; i < static_cast<int>(state.controls.size()); ++i) {
    const ControlDesc& desc = state.controls[i].desc;
    if (desc.kind == ControlKind::CommandButton && desc.*setting && desc.visible && desc.enabled)
      return i;
  }
  return 0;
}

void HandleKey(Runtime::State& state, const KeyEvent& key) {
  if (auto command = CommandOfKey(key.key)) {
    if (state.window.Offers(*command)) RunWindowCommand(state, *command);
    return;
  }
  if (key.key == Key::AltSpace || key.key == Key::AltMinus) {
    OpenFormMenu(state);
    return;
  }
  // A minimized form shows no controls: only its window keys work.
  if (state.window.state() == WindowState::Minimized || state.focus <= 0) return;
  // Alt+F4 is bound to no command of this kind of form.
  Control& focused = state.controls[state.focus];
  if (key.key == Key::Pasted) {  // a paste types into a text box and does nothing else
    if (focused.field) focused.field->Apply(KeyEvent{Key::Char, key.ch});
    return;
  }
  if (key.key == Key::Escape) {
    if (int cancel = ButtonWith(state, &ControlDesc::cancel_button)) Click(state, cancel);
    return;
  }
  if (key.key == Key::Enter && !focused.is(ControlKind::CommandButton)) {
    if (int button = ButtonWith(state, &ControlDesc::default_button)) Click(state, button);
    return;
  }
  switch (key.key) {
    case Key::Tab:
      state.focus = NextFocus(state.controls, state.focus, true);
      return;
    case Key::BackTab:
      state.focus = NextFocus(state.controls, state.focus, false);
      return;
    default:
      break;
  }
  if (focused.field) {
    focused.field->Apply(key);
    return;
  }
  if (!focused.is(ControlKind::CommandButton)) return;
  switch (key.key) {
    case Key::Right:
    case Key::Down:
      state.focus = NextFocus(state.controls, state.focus, true);
      return;
    case Key::Left:
    case Key::Up:
      state.focus = NextFocus(state.controls, state.focus, false);
      return;
    case Key::Enter:
      Click(state, state.focus);
      return;
    case Key::Char:
      if (key.ch == ' ') Click(state, state.focus);
      return;
    default:
      return;
  }
}

// The topmost visible control under the point, 0 for none.
int ControlAt(const Runtime::State& state, Point p) {
  for (int i = static_cast<int>(state.controls.size()) - 1; i > 0; --i)
    if (state.controls[i].desc.visible && state.PlaceOf(i).contains(p)) return i;
  return 0;
}

// Whether the point lies on the part of the control that the client area
// shows (sizing may hide the rest).
bool OnShownPart(const Runtime::State& state, int control, Point p) {
  return state.Client().contains(p) && state.PlaceOf(control).contains(p);
}

void PressInClient(Runtime::State& state, Point p) {
  int target = ControlAt(state, p);
  if (target == 0) {
    state.capture = {Kind::Form, 0, FrameZone::Client, p, {}};
    return;
  }
  Control& control = state.controls[target];
  if (!CanTakeFocus(control)) return;  // a label: no focus, no click
  state.focus = target;
  if (control.field) {
    Rect place = state.PlaceOf(target);
    int first = place.col + (control.desc.has_border ? 1 : 0);
    int column = std::clamp(p.col - first, 0, TextFieldWidth(control.desc) - 1);
    control.field->ClickAt(column);
  } else {
    state.capture = {Kind::Button, target, FrameZone::Client, p, {}};
    state.pressed = target;
  }
}

void Press(Runtime::State& state, Point p) {
  if (state.window.state() == WindowState::Minimized) {
    if (state.window.Icon(state.controls.front().caption).contains(p)) OpenFormMenu(state);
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
  MouseCapture capture = state.capture;
  state.capture = {};
  state.pressed = 0;
  switch (capture.kind) {
    case Kind::Button:
      if (OnShownPart(state, capture.control, p)) Click(state, capture.control);
      return;
    case Kind::Form:
      if (state.Client().contains(p) && ControlAt(state, p) == 0) Click(state, 0);
      return;
    default:
      return;
  }
}

void HandleMouse(Runtime::State& state, const MouseEvent& mouse) {
  // Only the left button presses; a release or a move ends or follows
  // whatever that press started, whichever button the terminal names.
  if (mouse.button == MouseButton::WheelUp || mouse.button == MouseButton::WheelDown) return;
  if (mouse.action == MouseAction::Press && mouse.button != MouseButton::Left) return;
  const Point p{mouse.col, mouse.row};
  switch (mouse.action) {
    case MouseAction::Press:
      Press(state, p);
      return;
    case MouseAction::Release:
      Release(state, p);
      return;
    case MouseAction::Drag:
      if (state.capture.kind == Kind::Button)
        state.pressed = OnShownPart(state, state.capture.control, p) ? state.capture.control : 0;
      else
        FollowFrameDrag(state, p);
      return;
  }
}

}  // namespace

void RunEventLoop(Runtime::State& state) {
  for (;;) {
    Event event = state.NextEvent();
    if (!state.shown) continue;  // a hidden form takes no input
    if (auto* key = std::get_if<KeyEvent>(&event))
      HandleKey(state, *key);
    else if (auto* mouse = std::get_if<MouseEvent>(&event))
      HandleMouse(state, *mouse);
    // Input that came faster than frames can be drawn is drawn once it has
    // been taken. What the program's procedures change is drawn as they
    // change it, whatever waits.
    if (!state.display.InputWaiting()) state.Show();
  }
}

}  // namespace forms
