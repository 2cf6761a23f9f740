// The form Jestpane as data: a fixed window at row 2, column 1, with a
// question box, an answer box, two buttons and the product line.
#include "screen/jestpane_form.h"

#include "program/controls.h"
#include "screen/cycle.h"

namespace {

using namespace forms;  // ControlDesc, its settings and PcColour

constexpr ControlDesc MakeForm() {
  ControlDesc d;
  d.index = JestpaneForm;
  d.name = "Jestpane";
  d.kind = ControlKind::Form;
  d.caption = "   Gigglewhistleborne   ";
  d.top = 2;
  d.left = 1;
  d.height = 19;
  d.width = 75;
  d.background = PcColour::LightCyan;
  d.foreground = PcColour::LightBlue;
  d.border = BorderStyle::SizableSingle;
  d.control_box = d.min_button = d.max_button = true;
  d.window_state = WindowState::Normal;
  return d;
}

// Both buttons share row 11, so only the columns vary: Command1 covers columns 7 to 20 (7 + 14 -
// 1) and Command2 columns 33 to 45.
constexpr ControlDesc MakeButton(std::uint8_t index, std::string_view name,
                                 std::string_view caption, int left, int width, int tab_index) {
  ControlDesc d;
  d.index = index;
  d.name = name;
  d.kind = ControlKind::CommandButton;
  d.caption = caption;
  d.top = 11;
  d.left = left;
  d.height = 3;
  d.width = width;
  d.background = PcColour::LightGrey;
  d.foreground = PcColour::Black;
  d.tab_index = tab_index;
  d.tab_stop = true;
  return d;
}

// At height 3, Text1 covers rows 1 to 3 and Text2 rows 6 to 8, clear of the buttons at row 11.
constexpr ControlDesc MakeTextBox(std::uint8_t index, std::string_view name, int top,
                                  PcColour foreground, int tab_index) {
  ControlDesc d;
  d.index = index;
  d.name = name;
  d.kind = ControlKind::TextBox;
  d.caption = name;  // "Text1", "Text2": replaced by the load event before anyone sees them
  d.top = top;
  d.left = 0;
  d.height = 3;
  d.width = 73;
  d.background = PcColour::Yellow;
  d.foreground = foreground;
  d.tab_index = tab_index;
  d.tab_stop = true;
  d.has_border = true;
  d.multi_line = false;
  return d;
}

// The width is fixed, so the 24-character caption leaves 5 of the 29 columns blank.
constexpr ControlDesc MakeLabel() {
  ControlDesc d;
  d.index = Label1;
  d.name = "Label1";
  d.kind = ControlKind::Label;
  d.caption = "The Marrowbeckett  v 1.0";
  d.top = 16;
  d.left = 23;
  d.height = 1;
  d.width = 29;
  d.background = PcColour::LightCyan;
  d.foreground = PcColour::Cyan;
  d.tab_index = 4;
  d.tab_stop = false;
  d.has_border = false;
  d.alignment = Alignment::Left;
  d.auto_size = false;
  return d;
}

}  // namespace

// The header's extern declaration gives this constexpr array external linkage; without it the name
// would be local to this file. An entry's position equals its index, so Command2, index 4, comes
// fifth. Command1 must start with AnswerCaption: the load event leaves it alone, and a click shows
// the answer unless it finds NextJokeCaption.
constexpr std::array<forms::ControlDesc, 6> JestpaneControls{
    MakeForm(),
    MakeButton(Command1, "Command1", AnswerCaption, 7, 14, 0),
    MakeTextBox(Text1, "Text1", 1, PcColour::Blue, 1),
    MakeTextBox(Text2, "Text2", 6, PcColour::Red, 2),
    MakeButton(Command2, "Command2", "Quit", 33, 13, 3),
    MakeLabel(),
};
