// One-line text editing with sideways scroll.
#include "forms/text_field.h"

#include <algorithm>

namespace forms {
namespace {

std::string_view Capped(std::string_view text) {
  return text.substr(0, std::min(text.size(), TextField::kMaxLength));
}

}  // namespace

TextField::TextField(int width, std::string text)
    : width_(std::max(width, 1)), text_(Capped(text)) {}

void TextField::SetText(std::string_view text) {
  text = Capped(text);
  if (text == text_) return;
  text_.assign(text);
  caret_ = 0;
  scroll_ = 0;
}

bool TextField::Apply(const KeyEvent& key) {
  const int size = static_cast<int>(text_.size());
  switch (key.key) {
    case Key::Char:
      Insert(key.ch);
      break;
    case Key::Backspace:
      if (caret_ > 0) text_.erase(static_cast<std::size_t>(--caret_), 1);
      break;
    case Key::Delete:
      if (caret_ < size) text_.erase(static_cast<std::size_t>(caret_), 1);
      break;
    case Key::Left:
      caret_ = std::max(caret_ - 1, 0);
      break;
    case Key::Right:
      caret_ = std::min(caret_ + 1, size);
      break;
    case Key::Home:
      caret_ = 0;
      break;
    case Key::End:
      caret_ = size;
      break;
    default:
      return false;
  }
  KeepCaretInView();
  return true;
}

void TextField::Insert(std::uint8_t ch) {
  // A NUL byte is no character a user can type; keep it out of the text.
  if (ch == 0 || text_.size() >= kMaxLength) return;
  text_.insert(text_.begin() + caret_, static_cast<char>(ch));
  ++caret_;
}

void TextField::ClickAt(int column) {
  column = std::clamp(column, 0, width_ - 1);
  caret_ = std::min(scroll_ + column, static_cast<int>(text_.size()));
}

std::string_view TextField::visible() const {
  return std::string_view(text_).substr(static_cast<std::size_t>(scroll_),
                                        static_cast<std::size_t>(width_));
}

void TextField::KeepCaretInView() {
  if (caret_ < scroll_) scroll_ = caret_;
  if (caret_ > scroll_ + width_ - 1) scroll_ = caret_ - (width_ - 1);
  // After a deletion: bring hidden text back in from the left rather than
  // show blanks on the right. The caret stays in view, since it is at most
  // the text's size, which is then the last column.
  const int fullest = std::max(static_cast<int>(text_.size()) - (width_ - 1), 0);
  scroll_ = std::min(scroll_, fullest);
}

}  // namespace forms
