// The edit model of a one-line text box: its text, the insertion point and
// the sideways scroll, with no drawing of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/event.h"

namespace forms {

// A text box shows `width` characters (the inside of its border) from the
// scroll offset on. The caret always stands inside the box: on a character,
// or just after the last one, and never further right than the last visible
// column (width - 1). So when the caret sits at the end of a text at least
// as long as the box, the last visible column is the blank the caret stands on.
//
// The scroll moves only as far as the caret needs, with one exception: when
// the text gets shorter, the scroll is pulled back so that no blank space is
// shown right of the text while some of it is hidden on the left.
class TextField {
 public:
  // Longer texts are cut to this; typing into a full text is ignored.
  static constexpr std::size_t kMaxLength = 255;

  explicit TextField(int width, std::string text = {});

  const std::string& text() const { return text_; }
  int caret() const { return caret_; }
  int width() const { return width_; }
  int scroll() const { return scroll_; }

  // A different text replaces the old one, with caret and scroll at its
  // start; the same text again changes nothing at all.
  void SetText(std::string_view text);

  // Char inserts key.ch (a code-page-437 byte) at the caret; Backspace and
  // Delete remove before and at the caret; Left, Right, Home and End move it.
  // Returns whether the key was one of these (even when it changed nothing,
  // like Backspace at the start); every other key is left to the caller.
  bool Apply(const KeyEvent& key);

  // A mouse press on `column` of the visible part (0 = first inside the
  // border): the caret goes to the character under it, or to the end of the
  // text when the text stops before that column.
  void ClickAt(int column);

  // What the box shows: at most width characters from the scroll offset.
  std::string_view visible() const;
  // The caret's column inside the visible part, 0..width-1.
  int caret_column() const { return caret_ - scroll_; }

 private:
  void Insert(std::uint8_t ch);
  void KeepCaretInView();

  int width_;
  std::string text_;
  int caret_ = 0;
  int scroll_ = 0;
};

}  // namespace forms
