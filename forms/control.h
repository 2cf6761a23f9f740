// A control of a running form: its settings, and the caption or text it holds now.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_desc.h"
#include "forms/text_field.h"

namespace forms {

// A caption holds at most this many characters; further ones are dropped.
inline constexpr std::size_t kMaxCaption = 255;

struct Control {
  ControlDesc desc;                // its settings; desc.caption is not used after creation
  std::string caption;             // the form's title, a button's or a label's caption
  std::optional<TextField> field;  // a text box's text, caret and scroll

  bool is(ControlKind kind) const { return desc.kind == kind; }
  void SetCaption(std::string_view text);
};

// The controls of a form, created from its description in index order, each
// caption and text a copy of the description's. Entry 0 is the form.
std::vector<Control> CreateControls(const FormDesc& form);

// The access key of a caption: the character after a "&"; "&&" stands for a
// plain "&" and marks none. (The window menu's letters; a control's caption
// shows its "&" markings, but its access key runs nothing.)
char AccessKey(std::string_view caption);

// The caption as shown: every marking "&" removed, "&&" shown as "&".
// `key_at`, when given, gets the shown column of the access key, or -1.
std::string ShownCaption(std::string_view caption, int* key_at = nullptr);

// The width of a text box's visible line: inside its border when it has one.
int TextFieldWidth(const ControlDesc& desc);

}  // namespace forms
