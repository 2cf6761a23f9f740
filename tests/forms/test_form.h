// The program's main form, as its description (JestpaneControls) has it,
// with procedures of the tests' own that record what ran: the runtime's
// tests run on the one form it has to show.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/form_desc.h"
#include "forms/runtime.h"
#include "picture.h"
#include "program/controls.h"
#include "screen/jestpane_form.h"
#include "tests/support/form_places.h"
#include "tests/support/scripted_display.h"

namespace forms::testing {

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

// The form and its controls; its load event fills both text boxes.
inline TestForm MainLikeForm() {
  TestForm form;
  form.controls = JestpaneControls;
  form.events = {
      {JestpaneForm, EventCode::Load,
       [] {
         Trace().push_back("load");
         SetText(Text2, "    ...press the 'ANSWER' key .....");
         SetText(Text1, "Why did the chicken cross the road?");
       }},
      {JestpaneForm, EventCode::Click, [] { Trace().push_back("form click"); }},
      {Command1, EventCode::Click, [] { Trace().push_back("answer click"); }},
      {Command2, EventCode::Click, [] { Trace().push_back("quit click"); }},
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
    if (display.cursor().at.row == test_support::InsideOf(Text1).row) shown += "Text1 ";
    if (display.cursor().at.row == test_support::InsideOf(Text2).row) shown += "Text2 ";
  }
  auto marked = [&](std::uint8_t button) {
    Rect box = test_support::PlaceOf(button);
    Point mark = box.middle_left();
    return grid.at(mark.col, mark.row).ch == 0x10 && grid.at(box.right(), mark.row).ch == 0x11;
  };
  if (marked(Command1)) shown += "Command1 ";
  if (marked(Command2)) shown += "Command2 ";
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

// What a test does on the display: keys, mouse actions, resizes.
using Script = std::function<void(ScriptedDisplay&)>;

// The screen's picture after the main-like form has run `script`, and the
// trace of what ran.
inline std::string ScreenAfter(const Script& script, std::vector<std::string>* trace = nullptr) {
  ScriptedDisplay display;
  script(display);
  RunForm(MainLikeForm(), display);
  if (trace) *trace = Trace();
  return Picture(display.screen());
}

}  // namespace forms::testing
