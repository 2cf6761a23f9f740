// Creating a form's controls, and captions with their access keys.
#include "forms/control.h"

#include <algorithm>

namespace forms {

namespace {

// Walks a caption's "&" markings; calls shown(ch, is_key) for each character shown.
template <typename Shown>
void WalkCaption(std::string_view caption, Shown shown) {
  // Only the first marked character is the key; later markings still lose their "&" but are passed
  // on as plain characters.
  bool key_seen = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    char ch = caption[i];
    // An "&" at the very end has nothing to mark, so it takes the other branch and is shown as it
    // stands.
    if (ch == '&' && i + 1 < caption.size()) {
      char next = caption[++i];
      bool is_key = next != '&' && !key_seen;
      key_seen = key_seen || is_key;
      shown(next, is_key);
    } else {
      shown(ch, false);
    }
  }
}

}  // namespace

// Gives 0 when the caption marks no key.
char AccessKey(std::string_view caption) {
  char key = 0;
  WalkCaption(caption, [&key](char ch, bool is_key) {
    if (is_key) key = ch;
  });
  return key;
}

std::string ShownCaption(std::string_view caption, int* key_at) {
  std::string shown;
  if (key_at) *key_at = -1;
  WalkCaption(caption, [&](char ch, bool is_key) {
    // Taken before the character is appended, so the size is its own column: "E&xit" gives 1, with
    // "Exit" shown.
    if (is_key && key_at) *key_at = static_cast<int>(shown.size());
    shown += ch;
  });
  return shown;
}

void Control::SetCaption(std::string_view text) {
  caption.assign(text.substr(0, std::min(text.size(), kMaxCaption)));
}

int TextFieldWidth(const ControlDesc& desc) {
  // A bordered box 2 wide would leave 0 columns, so the result is held at 1 or more.
  return std::max(1, desc.has_border ? desc.width - 2 : desc.width);
}

std::vector<Control> CreateControls(const FormDesc& form) {
  std::vector<Control> controls;
  controls.reserve(form.controls.size());
  for (const ControlDesc& desc : form.controls) {
    Control& control = controls.emplace_back();
    control.desc = desc;
    // SetCaption changes only Control::caption, so a caption left here would go stale.
    control.desc.caption = {};
    if (desc.kind == ControlKind::TextBox)
      control.field.emplace(TextFieldWidth(desc), std::string(desc.caption));
    else
      control.SetCaption(desc.caption);
  }
  return controls;
}

}  // namespace forms
