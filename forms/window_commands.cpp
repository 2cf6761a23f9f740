// The window commands: the window menu, Restore, Minimize, Maximize, Move
// and Size by keys, and moving and sizing by dragging the frame.
#include <optional>
#include <variant>

#include "forms/runtime_state.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

using Kind = MouseCapture::Kind;

// The keyboard half of Move and Size, a modal step: each arrow key hands
// its move by one cell to `by`; Enter keeps what the moves made, Esc puts
// the window back as it was. The mouse does nothing meanwhile.
template <typename By>
void TrackByKeys(Runtime::State& state, By by) {
  const Window before = state.window;
  RunModal(state, [&](const Event& event) {
    auto* key = std::get_if<KeyEvent>(&event);
    if (!key) return StepResult::Continue;
    switch (key->key) {
      case Key::Left:
        by(-1, 0);
        break;
      case Key::Right:
        by(1, 0);
        break;
      case Key::Up:
        by(0, -1);
        break;
      case Key::Down:
        by(0, 1);
        break;
      case Key::Enter:
        return StepResult::Done;
      case Key::Escape:
        // Back as it was, on the screen as it is now.
        state.window = before;
        state.window.set_screen(state.grid.whole());
        return StepResult::Done;
      default:
        break;
    }
    return StepResult::Continue;
  });
}

// Arrow keys move the frame (or the icon) by one cell.
void MoveByKeys(Runtime::State& state) {
  const std::string& caption = state.panel.controls.front().caption;
  TrackByKeys(state, [&](int dcol, int drow) {
    if (state.window.state() == WindowState::Minimized)
      state.window.MoveIcon(dcol, drow, caption);
    else
      state.window.set_normal(MovedFrame(state.window.normal(), dcol, drow, state.window.screen()));
  });
}

// Arrow keys move the bottom-right corner by one cell.
void SizeByKeys(Runtime::State& state) {
  TrackByKeys(state, [&](int dwidth, int dheight) {
    state.window.set_normal(
        SizedFrame(state.window.normal(), dwidth, dheight, state.window.screen()));
  });
}

bool IsBorder(FrameZone zone) {
  switch (zone) {
    case FrameZone::LeftBorder:
    case FrameZone::RightBorder:
    case FrameZone::TopBorder:
    case FrameZone::BottomBorder:
    case FrameZone::TopLeftCorner:
    case FrameZone::TopRightCorner:
    case FrameZone::BottomLeftCorner:
    case FrameZone::BottomRightCorner:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<WindowCommand> RunWindowMenu(Runtime::State& state, const Rect& box,
                                           std::span<const MenuItem> items) {
  // The highlight starts on the first item that can run.
  int highlight = 0;
  while (highlight + 1 < static_cast<int>(items.size()) && !items[highlight].offered) ++highlight;
  OverlayScope overlay(
      state, [&](Grid& grid) { DrawMenu(grid, box, items, highlight); },
      [&] {
        return Point{box.col + 1, box.row + 1 + highlight};
      });
  std::optional<WindowCommand> chosen;
  RunModal(state, [&](const Event& event) {
    MenuStep step;
    if (auto* key = std::get_if<KeyEvent>(&event)) {
      step = MenuKey(items, highlight, *key);
    } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
      // Only presses count: the release of the press that opened the menu
      // must not close it.
      if (mouse->action != MouseAction::Press || mouse->button != MouseButton::Left)
        return StepResult::Continue;
      step = MenuPress(box, items, {mouse->col, mouse->row});
    }
    if (step.kind == MenuStep::Kind::Run) chosen = step.command;
    return step.kind == MenuStep::Kind::Stay ? StepResult::Continue : StepResult::Done;
  });
  return chosen;
}

void OpenFormMenu(Runtime::State& state) {
  const Window& window = state.window;
  const Rect box =
      window.state() == WindowState::Minimized
          ? MenuAbove(window.Icon(state.panel.controls.front().caption), state.grid.whole())
          : MenuUnder(window.frame(), state.grid.whole());
  auto offered = [&window](WindowCommand command) { return window.Offers(command); };
  if (auto command = RunWindowMenu(state, box, MenuItems(offered)))
    RunWindowCommand(state, *command);
}

void RunWindowCommand(Runtime::State& state, WindowCommand command) {
  if (!state.window.Offers(command)) return;
  // Each command changes where everything stands: what a press held is let go.
  state.LetGoOfMouse();
  switch (command) {
    case WindowCommand::Restore:
      state.window.Restore();
      return;
    case WindowCommand::Move:
      MoveByKeys(state);
      return;
    case WindowCommand::Size:
      SizeByKeys(state);
      return;
    case WindowCommand::Minimize:
      state.window.Minimize();
      return;
    case WindowCommand::Maximize:
      state.window.Maximize();
      return;
    case WindowCommand::Close:
      throw EndRequest{Ending::Cleared, 0};  // no form is left
  }
}

void StartFrameDrag(Runtime::State& state, FrameZone zone, Point at) {
  const Window& window = state.window;
  if (zone == FrameZone::TitleBar && window.Offers(WindowCommand::Move))
    state.capture = {Kind::Move, zone, at, window.normal()};
  else if (IsBorder(zone) && window.Offers(WindowCommand::Size))
    state.capture = {Kind::Size, zone, at, window.normal()};
  else
    return;
  state.panel.held = 0;  // the mouse holds the frame now, not a button
}

void FollowFrameDrag(Runtime::State& state, Point at) {
  const MouseCapture& drag = state.capture;
  if (drag.kind == Kind::Move)
    state.window.set_normal(MovedFrame(drag.start_frame, at.col - drag.start.col,
                                       at.row - drag.start.row, state.window.screen()));
  else if (drag.kind == Kind::Size)
    state.window.set_normal(SizedFrameTo(drag.start_frame, drag.zone, at, state.window.screen()));
}

}  // namespace forms
