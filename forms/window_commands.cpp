// The window commands: the form's window menu, Restore, Minimize, Maximize,
// Move and Size by keys, and moving and sizing by dragging the frame.
#include <array>
#include <optional>

#include "forms/runtime_state.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

using Kind = MouseCapture::Kind;

std::array<MenuItem, kWindowCommandCount> FormMenuItems(const Window& window) {
  std::array<MenuItem, kWindowCommandCount> items;
  for (int i = 0; i < kWindowCommandCount; ++i) {
    auto command = static_cast<WindowCommand>(i);
    items[i] = {command, window.Offers(command)};
  }
  return items;
}

// The keyboard half of Move and Size: each arrow key hands its step to `step`;
// Enter keeps what the steps made, Esc puts the window back as it was.
template <typename Step>
void TrackByKeys(Runtime::State& state, Step step) {
  const Window before = state.window;
  for (;;) {
    state.Show();
    Event event = state.NextEvent();
    auto* key = std::get_if<KeyEvent>(&event);
    if (!key) continue;
    switch (key->key) {
      case Key::Left:
        step(-1, 0);
        break;
      case Key::Right:
        step(1, 0);
        break;
      case Key::Up:
        step(0, -1);
        break;
      case Key::Down:
        step(0, 1);
        break;
      case Key::Enter:
        return;
      case Key::Escape:
        // Back as it was, on the screen as it is now.
        state.window = before;
        state.window.set_screen(state.grid.whole());
        return;
      default:
        break;
    }
  }
}

// Arrow keys move the frame (or the icon) by one cell.
void MoveByKeys(Runtime::State& state) {
  const std::string& caption = state.controls.front().caption;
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
  state.capture = {};
  state.pressed = 0;
  for (;;) {
    state.Show();
    Event event = state.NextEvent();
    MenuStep step;
    if (auto* key = std::get_if<KeyEvent>(&event)) {
      step = MenuKey(items, highlight, *key);
    } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
      // Only presses count: the release of the press that opened the menu
      // must not close it.
      if (mouse->action != MouseAction::Press || mouse->button != MouseButton::Left) continue;
      step = MenuPress(box, items, {mouse->col, mouse->row});
    }
    if (step.kind == MenuStep::Kind::Close) return std::nullopt;
    if (step.kind == MenuStep::Kind::Run) return step.command;
  }
}

void OpenFormMenu(Runtime::State& state) {
  auto items = FormMenuItems(state.window);
  Point at;
  if (state.window.state() == WindowState::Minimized) {
    Rect icon = state.window.Icon(state.controls.front().caption);
    at = {icon.col, icon.row - (kWindowCommandCount + 2)};
  } else {
    Rect frame = state.window.frame();
    at = {frame.col + 1, frame.row + 1};
  }
  if (auto command =
          RunWindowMenu(state, MenuRect(at, kWindowCommandCount, state.grid.whole()), items))
    RunWindowCommand(state, *command);
}

void RunWindowCommand(Runtime::State& state, WindowCommand command) {
  if (!state.window.Offers(command)) return;
  state.capture = {};
  state.pressed = 0;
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
    state.capture = {Kind::Move, 0, zone, at, window.normal()};
  else if (IsBorder(zone) && window.Offers(WindowCommand::Size))
    state.capture = {Kind::Size, 0, zone, at, window.normal()};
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
