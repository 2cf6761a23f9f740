// The form's window commands: the window menu, Restore, Minimize, Maximize,
// Move and Size by keys, and moving and sizing by dragging the frame.
#include <variant>

#include "forms/form.h"
#include "forms/menu_modal.h"
#include "forms/runtime_state.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

using Kind = MouseCapture::Kind;

// The keyboard half of Move and Size, a modal: each arrow key moves the
// frame (or the icon) or its bottom-right corner by one cell; Enter keeps
// what the moves made, Esc puts the window back as it was. The mouse does
// nothing meanwhile. It draws nothing of its own: the form below it shows
// the window as it moves, and keeps the cursor.
class KeyTracking final : public Modal {
 public:
  enum class What { Move, Size };
  KeyTracking(Window& window, std::string_view caption, What what)
      : window_(window), before_(window), caption_(caption), what_(what) {}

  void Draw(Grid&) const override {}
  StepResult Handle(const Event& event, Runtime::State&) override {
    auto* key = std::get_if<KeyEvent>(&event);
    if (!key) return StepResult::Continue();
    switch (key->key) {
      case Key::Left:
        By(-1, 0);
        break;
      case Key::Right:
        By(1, 0);
        break;
      case Key::Up:
        By(0, -1);
        break;
      case Key::Down:
        By(0, 1);
        break;
      case Key::Enter:
        return StepResult::Done();
      case Key::Escape: {
        // Back as it was, on the screen as it is now.
        const Rect screen = window_.screen();
        window_ = before_;
        window_.set_screen(screen);
        return StepResult::Done();
      }
      default:
        break;
    }
    return StepResult::Continue();
  }

 private:
  void By(int dcol, int drow) {
    if (what_ == What::Size)
      window_.set_normal(SizedFrame(window_.normal(), dcol, drow, window_.screen()));
    else if (window_.state() == WindowState::Minimized)
      window_.MoveIcon(dcol, drow, caption_);
    else
      window_.set_normal(MovedFrame(window_.normal(), dcol, drow, window_.screen()));
  }

  Window& window_;
  const Window before_;
  std::string_view caption_;
  What what_;
};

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

std::optional<RunEnd> Form::OpenMenu(Runtime::State& runtime, std::optional<Rect> opener) {
  const Rect box = window_.state() == WindowState::Minimized
                       ? MenuAbove(Icon(), runtime.screen())
                       : MenuUnder(window_.frame(), runtime.screen());
  MenuModal menu(box, MenuItems([this](WindowCommand command) { return window_.Offers(command); }),
                 opener);
  if (auto end = runtime.RunModal(menu)) return end;
  if (!menu.chosen()) return std::nullopt;
  return RunWindowCommand(*menu.chosen(), runtime);
}

std::optional<RunEnd> Form::RunWindowCommand(WindowCommand command, Runtime::State& runtime) {
  if (!window_.Offers(command)) return std::nullopt;
  // Each command changes where everything stands: what a press held is let go.
  LetGoOfMouse();
  switch (command) {
    case WindowCommand::Restore:
      window_.Restore();
      return std::nullopt;
    case WindowCommand::Move: {
      KeyTracking move(window_, caption(), KeyTracking::What::Move);
      return runtime.RunModal(move);
    }
    case WindowCommand::Size: {
      KeyTracking size(window_, caption(), KeyTracking::What::Size);
      return runtime.RunModal(size);
    }
    case WindowCommand::Minimize:
      window_.Minimize();
      return std::nullopt;
    case WindowCommand::Maximize:
      window_.Maximize();
      return std::nullopt;
    case WindowCommand::Close:
      return RunEnd{RunEnd::Way::Closed};  // no form is left
  }
  return std::nullopt;
}

void Form::StartFrameDrag(FrameZone zone, Point at) {
  if (zone == FrameZone::TitleBar && window_.Offers(WindowCommand::Move))
    capture_ = {Kind::Move, zone, at, window_.normal()};
  else if (IsBorder(zone) && window_.Offers(WindowCommand::Size))
    capture_ = {Kind::Size, zone, at, window_.normal()};
  else
    return;
  panel_.held = 0;  // the mouse holds the frame now, not a button
}

void Form::FollowFrameDrag(Point at) {
  const MouseCapture& drag = capture_;
  if (drag.kind == Kind::Move)
    window_.set_normal(MovedFrame(drag.start_frame, at.col - drag.start.col,
                                  at.row - drag.start.row, window_.screen()));
  else if (drag.kind == Kind::Size)
    window_.set_normal(SizedFrameTo(drag.start_frame, drag.zone, at, window_.screen()));
}

}  // namespace forms
