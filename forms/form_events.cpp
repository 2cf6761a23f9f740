// The form's events: keys and mouse actions to the window commands and to
// the form's controls; clicks and the form's click reach the program
// through its EventTable.
#include <utility>
#include <variant>

#include "forms/form.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

using Kind = MouseCapture::Kind;

}  // namespace

StepResult Form::Handle(const Event& event, Runtime::State& runtime) {
  if (!shown_) return StepResult::Continue();
  std::optional<RunEnd> end;
  if (auto* key = std::get_if<KeyEvent>(&event))
    end = HandleKey(*key, runtime);
  else if (auto* mouse = std::get_if<MouseEvent>(&event); mouse && IsLeftButtonAction(*mouse))
    end = HandleMouse(*mouse, runtime);
  return StepResult::ContinueUnless(end);
}

std::optional<RunEnd> Form::HandleKey(const KeyEvent& key, Runtime::State& runtime) {
  if (auto command = CommandOfKey(key.key))
    return RunWindowCommand(*command, runtime);  // nothing unless offered
  if (key.key == Key::AltSpace || key.key == Key::AltMinus) return OpenMenu(runtime, std::nullopt);
  // A minimized form shows no controls: only its window keys work.
  // Alt+F4 is bound to no command of this kind of form.
  if (window_.state() == WindowState::Minimized) return std::nullopt;
  if (int button = PanelKey(panel_, key))
    return RaiseEvent(static_cast<std::uint8_t>(button), EventCode::Click);
  return std::nullopt;
}

std::optional<RunEnd> Form::HandleMouse(const MouseEvent& mouse, Runtime::State& runtime) {
  const Point p{mouse.col, mouse.row};
  switch (mouse.action) {
    case MouseAction::Press:
      return Press(p, runtime);
    case MouseAction::Release:
      return Release(p, runtime);
    case MouseAction::Drag:
      if (panel_.held)
        PanelDrag(panel_, Client(), p);
      else
        FollowFrameDrag(p);
      return std::nullopt;
  }
  return std::nullopt;
}

void Form::PressInClient(Point p) {
  const int target = PanelPress(panel_, Client(), p);
  if (target == 0) {
    panel_.held = 0;
    capture_ = {Kind::Form, FrameZone::Client, p, {}};
  } else if (panel_.held) {
    capture_ = {};
  }
}

// The control-menu box and the icon open the menu as the button goes down,
// as menus open; the title's other boxes act when it comes up over them, as
// buttons do. The runtime has no pressed look for a title box: it keeps its
// look meanwhile.
std::optional<RunEnd> Form::Press(Point p, Runtime::State& runtime) {
  if (window_.state() == WindowState::Minimized) {
    if (Icon().contains(p)) return OpenMenu(runtime, Icon());
    return std::nullopt;
  }
  const Rect frame = window_.frame();
  switch (FrameZone zone = HitZone(frame, p)) {
    case FrameZone::Outside:
      return std::nullopt;
    case FrameZone::Client:
      PressInClient(p);
      return std::nullopt;
    case FrameZone::ControlMenuBox:
      return OpenMenu(runtime, ControlMenuBox(frame));
    case FrameZone::MinimizeBox:
    case FrameZone::MaximizeBox:
      panel_.held = 0;
      capture_ = {Kind::TitleBox, zone, p, {}};
      return std::nullopt;
    default:
      StartFrameDrag(zone, p);
      return std::nullopt;
  }
}

std::optional<RunEnd> Form::Release(Point p, Runtime::State& runtime) {
  const MouseCapture capture = std::exchange(capture_, {});
  if (capture.kind == Kind::TitleBox) {
    // Moving off the box before letting go cancels, as on a button.
    if (HitZone(window_.frame(), p) != capture.zone) return std::nullopt;
    if (capture.zone == FrameZone::MinimizeBox)
      return RunWindowCommand(WindowCommand::Minimize, runtime);
    return RunWindowCommand(window_.state() == WindowState::Maximized ? WindowCommand::Restore
                                                                      : WindowCommand::Maximize,
                            runtime);
  }
  if (int button = PanelRelease(panel_, Client(), p))
    return RaiseEvent(static_cast<std::uint8_t>(button), EventCode::Click);
  if (capture.kind == Kind::Form && Client().contains(p) && ControlAt(panel_, Client(), p) == 0)
    return RaiseEvent(0, EventCode::Click);
  return std::nullopt;
}

}  // namespace forms
