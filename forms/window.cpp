// The window states and which commands each one offers.
#include "forms/window.h"

#include <algorithm>

#include "forms/window_geometry.h"

namespace forms {

namespace {
// Keeps a form's state apart from its normal rectangle and icon position, so minimizing,
// maximizing and restoring change no geometry. Those three first ask Offers, which makes it the
// one place where a state change is allowed or refused. The icon has no stored place until
// MoveIcon gives it one; until then Icon works it out from the current screen.
constexpr int kIconHeight = 3;  // the frame around one row of caption
}  // namespace

Window::Window(const ControlDesc& form, const Rect& screen)
    : normal_{form.left, form.top, form.width, form.height},
      screen_(screen),
      state_(form.window_state),
      sizable_(form.border == BorderStyle::SizableSingle ||
               form.border == BorderStyle::SizableDouble),
      min_button_(form.min_button && form.border != BorderStyle::None),
      max_button_(form.max_button && form.border != BorderStyle::None) {}

void Window::set_screen(const Rect& screen) {
  screen_ = screen;
  normal_ = FittedFrame(normal_, screen_);
  // Only the row is clamped here, since Icon clamps the column on each call. Going from 25 rows to
  // 24 lifts a moved icon from row 22 to 21.
  if (icon_at_) icon_at_->row = std::clamp(icon_at_->row, 0, screen_.height - kIconHeight);
}

Rect Window::frame() const {
  return state_ == WindowState::Maximized ? MaximizedFrame(screen_) : normal_;
}

std::string_view TrimmedCaption(std::string_view caption) {
  auto first = caption.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

Rect Window::Icon(std::string_view caption) const {
  // Two columns go to the frame: a caption of 5 gives 7, an empty one gives 2, raised to 3 below.
  int width = std::min<int>(screen_.width, static_cast<int>(TrimmedCaption(caption).size()) + 2);
  width = std::max(width, 3);
  Point at = icon_at_.value_or(Point{0, screen_.height - kIconHeight});
  int col = std::clamp(at.col, 0, screen_.width - width);
  return {col, at.row, width, kIconHeight};
}

void Window::MoveIcon(int dcol, int drow, std::string_view caption) {
  Rect icon = Icon(caption);
  // The move starts from the rectangle Icon returns, so the first one leaves from the default
  // corner and later ones from the column actually shown.
  icon_at_ = Point{std::clamp(icon.col + dcol, 0, screen_.width - icon.width),
                   std::clamp(icon.row + drow, 0, screen_.height - kIconHeight)};
}

bool Window::Offers(WindowCommand command) const {
  switch (command) {
    case WindowCommand::Restore:
      return state_ != WindowState::Normal;
    case WindowCommand::Move:
      return state_ != WindowState::Maximized;
    case WindowCommand::Size:
      return state_ == WindowState::Normal && sizable_;
    case WindowCommand::Minimize:
      return state_ != WindowState::Minimized && min_button_;
    case WindowCommand::Maximize:
      return state_ != WindowState::Maximized && max_button_;
    case WindowCommand::Close:
      return true;
  }
  return false;
}

void Window::Minimize() {
  if (!Offers(WindowCommand::Minimize)) return;
  // Offered only when not yet minimized, so this holds Normal or Maximized and Restore cannot lead
  // back to the icon.
  before_minimized_ = state_;
  state_ = WindowState::Minimized;
}

void Window::Maximize() {
  if (Offers(WindowCommand::Maximize)) state_ = WindowState::Maximized;
}

void Window::Restore() {
  if (!Offers(WindowCommand::Restore)) return;
  // A minimized form comes back as it was before: maximized or normal.
  state_ = state_ == WindowState::Minimized ? before_minimized_ : WindowState::Normal;
}

}  // namespace forms
