// A test form shaped like the program's main form: the same places, sizes,
// colours and tab order, with procedures that record what ran.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "forms/form_desc.h"
#include "forms/runtime.h"
#include "tests/support/scripted_display.h"

namespace forms::testing {

enum TestControl : std::uint8_t {
  kForm = 0,
  kAnswer = 1,
  kQuestion = 2,
  kReply = 3,
  kQuit = 4,
  kLabel = 5
};

// The procedures' trace: each appends its name when it runs.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

struct TestForm {
  std::array<ControlDesc, 6> controls;
  std::vector<EventEntry> events;
  FormDesc desc() const { return {controls, events}; }
};

inline ControlDesc Button(std::uint8_t index, std::string_view caption, int left, int width,
                          int tab_index) {
  ControlDesc d;
  d.index = index;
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

inline ControlDesc TextBox(std::uint8_t index, std::string_view text, int top, PcColour foreground,
                           int tab_index) {
  ControlDesc d;
  d.index = index;
  d.kind = ControlKind::TextBox;
  d.caption = text;
  d.top = top;
  d.height = 3;
  d.width = 73;
  d.background = PcColour::Yellow;
  d.foreground = foreground;
  d.tab_index = tab_index;
  d.tab_stop = true;
  return d;
}

// The form at row 2, column 1, 75 x 19, light blue on light cyan, with two
// text boxes, two buttons and a label; its load event fills both text boxes.
inline TestForm MainLikeForm() {
  TestForm form;
  ControlDesc f;
  f.kind = ControlKind::Form;
  f.caption = "   Gigglewhistleborne   ";
  f.top = 2;
  f.left = 1;
  f.height = 19;
  f.width = 75;
  f.background = PcColour::LightCyan;
  f.foreground = PcColour::LightBlue;
  ControlDesc label;
  label.index = kLabel;
  label.kind = ControlKind::Label;
  label.caption = "The Marrowbeckett  v 1.0";
  label.top = 16;
  label.left = 23;
  label.height = 1;
  label.width = 29;
  label.background = PcColour::LightCyan;
  label.foreground = PcColour::Cyan;
  label.tab_index = 4;
  label.has_border = false;
  form.controls = {f,
                   Button(kAnswer, "Answer", 7, 14, 0),
                   TextBox(kQuestion, "Text1", 1, PcColour::Blue, 1),
                   TextBox(kReply, "Text2", 6, PcColour::Red, 2),
                   Button(kQuit, "Quit", 33, 13, 3),
                   label};
  form.events = {
      {kForm, EventCode::Load,
       [] {
         Trace().push_back("load");
         SetText(kReply, "    ...press the 'ANSWER' key .....");
         SetText(kQuestion, "Why did the chicken cross the road?");
       }},
      {kForm, EventCode::Click, [] { Trace().push_back("form click"); }},
      {kAnswer, EventCode::Click, [] { Trace().push_back("answer click"); }},
      {kQuit, EventCode::Click, [] { Trace().push_back("quit click"); }},
      {},
  };
  return form;
}

// The display of the run under way, for procedures that look at the screen.
inline ScriptedDisplay*& CurrentDisplay() {
  static ScriptedDisplay* display = nullptr;
  return display;
}

// Where the focus is, as the screen shows it: the focus marks of a button or
// the cursor in a text box.
inline std::string FocusShown(const ScriptedDisplay& display) {
  const Grid& grid = display.screen();
  std::string shown;
  if (display.cursor().visible) {
    if (display.cursor().at.row == 5) shown += "Text1 ";
    if (display.cursor().at.row == 10) shown += "Text2 ";
  }
  if (grid.at(9, 15).ch == 0x10 && grid.at(22, 15).ch == 0x11) shown += "Command1 ";
  if (grid.at(35, 15).ch == 0x10 && grid.at(47, 15).ch == 0x11) shown += "Command2 ";
  if (!shown.empty()) shown.pop_back();
  return shown;
}

// Runs `form` on a display that plays `script`; returns the exit status.
inline int RunForm(const TestForm& form, ScriptedDisplay& display) {
  Trace().clear();
  CurrentDisplay() = &display;
  Runtime runtime(display);
  int status = runtime.RunStartupForm(form.desc(), "TESTMOD");
  CurrentDisplay() = nullptr;
  return status;
}

}  // namespace forms::testing
