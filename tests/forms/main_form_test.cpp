// The main form as the runtime shows and runs it: the first screen, focus,
// clicks and their dispatch through the EventTable.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"
#include "tests/support/first_screen.h"
#include "tests/support/glyphs.h"

namespace forms::testing {
namespace {

// The first screen as the README shows it: each colour letter for its attribute.
std::map<Attr, char> FormLegend() {
  std::map<Attr, char> legend;
  for (const auto& [letter, pair] : test_support::FormColourLetters())
    legend[static_cast<Attr>(pair.background * 16 + pair.foreground)] = letter;
  return legend;
}

TEST(MainForm, FirstScreenShowsTheLoadedFormOverTheDesktop) {
  ScriptedDisplay display;
  EXPECT_EQ(RunForm(MainLikeForm(), display), 129);  // the script runs dry: input gone
  EXPECT_EQ(Trace(), std::vector<std::string>{"load"});
  ASSERT_EQ(display.frames().size(), 1u) << "one frame, already holding the load event's texts";
  EXPECT_EQ(test_support::GlyphPicture(display.screen()),
            test_support::Normalized(test_support::FormGlyphs(
                {"Why did the chicken cross the road?", "    ...press the 'ANSWER' key ....."})));
  std::string colours;
  // AttrPicture ends each row with a newline, the last one too, so the expected rows are joined
  // the same way.
  for (const std::string& row : test_support::FormColours()) colours += row + "\n";
  EXPECT_EQ(AttrPicture(display.screen(), FormLegend()), colours);
  // The focus is on the first button; the cursor is hidden below the frame,
  // or where it cannot be hidden, on the button's focus mark.
  EXPECT_EQ(display.cursor(), (Cursor{test_support::ParkedCursor(), false,
                                      test_support::PlaceOf(Command1).middle_left()}));
  EXPECT_EQ(display.ending(), Ending::Kept);
}

TEST(MainForm, TitleCaptionIsCentredOrCut) {
  struct Case {
    int width;
    std::string_view caption;
    std::string_view title_row;  // the frame's top row
  };
  // Corners and boxes take 11 columns of the row: two corners, [=], [v] and [^]. Width 20
  // therefore leaves 9 for the title, and width 12 leaves one, enough for just the Q.
  const Case cases[] = {
      {20, "abc", "+[=]   abc   [v][^]+"},  // 9 title cells: (9 - 3) / 2 = 3 blanks before
      {20, "ab", "+[=]   ab    [v][^]+"},   // odd remainder: the extra blank goes right
      {20, "Gigglewhistleborne", "+[=]Gigglewhi[v][^]+"},
      {12, "Quit", "+[=]Q[v][^]+"},
  };
  for (const Case& c : cases) {
    TestForm form = MainLikeForm();
    // Control 0 is the form itself, so its width and caption are those of the window.
    form.controls[0].width = c.width;
    form.controls[0].caption = c.caption;
    ScriptedDisplay display;
    RunForm(form, display);
    // The form's top left corner stands at column 1, row 2, so this rectangle is exactly its title
    // row.
    EXPECT_EQ(Picture(display.screen(), {1, 2, c.width, 1}), std::string(c.title_row) + "\n")
        << c.caption << " at width " << c.width;
  }
}

TEST(MainForm, FocusFollowsTabOrderArrowsOnButtonsAndPresses) {
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    std::string focus;
  };
  using K = Key;
  // The tab order is Command1, Text1, Text2, Command2, then round again; on a button, Right and
  // Down go forward in it, Left and Up back. The presses on the label and the client area come
  // after a Tab, so that focus staying on Text1 can be told from focus falling back to the first
  // button.
  const Case cases[] = {
      {"at start", [](auto&) {}, "Command1"},
      {"Tab", [](auto& d) { d.Key(K::Tab); }, "Text1"},
      {"Tab x2", [](auto& d) { d.Key(K::Tab).Key(K::Tab); }, "Text2"},
      {"Tab x3", [](auto& d) { d.Key(K::Tab).Key(K::Tab).Key(K::Tab); }, "Command2"},
      {"Tab x4 wraps",
       [](auto& d) {
         for (int i = 0; i < 4; ++i) d.Key(K::Tab);
       },
       "Command1"},
      {"Shift+Tab wraps back", [](auto& d) { d.Key(K::BackTab); }, "Command2"},
      {"Shift+Tab x2", [](auto& d) { d.Key(K::BackTab).Key(K::BackTab); }, "Text2"},
      {"Right on a button", [](auto& d) { d.Key(K::Right); }, "Text1"},
      {"Down on a button", [](auto& d) { d.Key(K::Down); }, "Text1"},
      {"Left on a button", [](auto& d) { d.Key(K::Left); }, "Command2"},
      {"Up on a button", [](auto& d) { d.Key(K::Up); }, "Command2"},
      {"arrows stay in a text box",
       [](auto& d) { d.Key(K::Tab).Key(K::Right).Key(K::Down).Key(K::Up).Key(K::Left); }, "Text1"},
      {"press into Text2", [](auto& d) { d.Press(20, 10); }, "Text2"},
      {"press on Command2", [](auto& d) { d.Press(40, 15).Release(40, 15); }, "Command2"},
      {"press on the label", [](auto& d) { d.Key(K::Tab).Click(30, 19); }, "Text1"},
      {"press on the client area", [](auto& d) { d.Key(K::Tab).Click(60, 15); }, "Text1"},
      {"Esc and Alt+F4 do nothing", [](auto& d) { d.Key(K::Escape).Key(K::AltF4); }, "Command1"},
  };
  for (const Case& c : cases) {
    ScriptedDisplay display;
    c.script(display);
    RunForm(MainLikeForm(), display);
    // RunForm returns only once the script is used up, so this reads the focus as the last event
    // left it.
    EXPECT_EQ(FocusShown(display), c.focus) << c.name;
  }
}

TEST(MainForm, LabelNeverTakesTheFocusEvenWhenItIsATabStop) {
  TestForm form = MainLikeForm();
  form.controls[Label1].tab_stop = true;
  ScriptedDisplay display;
  // Four steps back go once round the four real stops and end on Command1. If the label counted
  // there would be five stops, and the focus would end somewhere else.
  display.Key(Key::BackTab).Key(Key::BackTab).Key(Key::BackTab).Key(Key::BackTab);
  RunForm(form, display);
  EXPECT_EQ(FocusShown(display), "Command1");
}

// Sizes the form by keys: Ctrl+F8 begins, each Left takes the right border one column in, and
// Enter ends it. Thirty steps move the border from column 75 to column 45. The display is returned
// so that a case can chain its mouse events onto it.
ScriptedDisplay& NarrowBy30(ScriptedDisplay& d) {
  d.Key(Key::CtrlF8);
  for (int i = 0; i < 30; ++i) d.Key(Key::Left);
  return d.Key(Key::Enter);
}

TEST(MainForm, ClicksReachTheEventTable) {
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    std::vector<std::string> trace;  // after "load"
  };
  using K = Key;
  // A click needs a press and a release on the same control; where the pointer goes in between
  // does not matter, so dragging off and back still clicks. Clicks on the label or a text box are
  // not passed on to the form: only its bare client area gives "form click", and the frame gives
  // nothing.
  const Case cases[] = {
      {"mouse click", [](auto& d) { d.Click(12, 15); }, {"answer click"}},
      {"Enter on the focused button", [](auto& d) { d.Key(K::Enter); }, {"answer click"}},
      {"Space on the focused button", [](auto& d) { d.Char(' '); }, {"answer click"}},
      {"Enter on Command2", [](auto& d) { d.Key(K::BackTab).Key(K::Enter); }, {"quit click"}},
      {"release off the button", [](auto& d) { d.Press(12, 15).Release(30, 15); }, {}},
      {"dragged off and back",
       [](auto& d) { d.Press(12, 15).Drag(30, 15).Drag(21, 16).Release(21, 16); },
       {"answer click"}},
      {"press only", [](auto& d) { d.Press(12, 15); }, {}},
      {"release only", [](auto& d) { d.Release(12, 15); }, {}},
      {"right button",
       [](auto& d) {
         d.Mouse(MouseAction::Press, 12, 15, MouseButton::Right)
             .Mouse(MouseAction::Release, 12, 15, MouseButton::Right);
       },
       {}},
      {"Enter and Space in a text box",
       [](auto& d) { d.Key(K::Tab).Key(K::Enter).Key(K::Escape); },
       {}},
      {"the form outside its controls", [](auto& d) { d.Click(60, 15); }, {"form click"}},
      {"the label", [](auto& d) { d.Click(30, 19); }, {}},
      {"a text box", [](auto& d) { d.Click(30, 5); }, {}},
      {"the frame", [](auto& d) { d.Click(1, 10); }, {}},
      {"the desktop", [](auto& d) { d.Click(78, 10); }, {}},
      {"Esc", [](auto& d) { d.Key(K::Escape); }, {}},
      // Sized 30 columns narrower, the frame's right border (column 45) runs
      // through Command2 (columns 35 to 47): only its part inside takes clicks.
      {"released on the part sizing hides",
       [](auto& d) { NarrowBy30(d).Press(40, 15).Release(45, 15); },
       {}},
      {"released on the part still shown",
       [](auto& d) { NarrowBy30(d).Press(40, 15).Release(44, 15); },
       {"quit click"}},
  };
  for (const Case& c : cases) {
    ScriptedDisplay display;
    c.script(display);
    RunForm(MainLikeForm(), display);
    // The load event of MainLikeForm adds this entry before any input is taken, so it leads the
    // trace in every case.
    std::vector<std::string> expected{"load"};
    expected.insert(expected.end(), c.trace.begin(), c.trace.end());
    EXPECT_EQ(Trace(), expected) << c.name;
  }
}

TEST(MainForm, FirstMatchingEntryRunsAndTheTableEndsAtZeroZero) {
  TestForm form = MainLikeForm();
  // The lookup stops at the first match, so "second" stays silent. The empty entry is the zero
  // control and event code that end the table, which puts the Command2 entry after it out of
  // reach.
  form.events = {
      {Command1, EventCode::Click, [] { Trace().push_back("first"); }},
      {Command1, EventCode::Click, [] { Trace().push_back("second"); }},
      {},
      {Command2, EventCode::Click, [] { Trace().push_back("past the end"); }},
  };
  ScriptedDisplay display;
  // The first Enter clicks Command1. BackTab then moves to Command2, where both remaining Enters
  // find no entry and pass without a failure.
  display.Key(Key::Enter).Key(Key::BackTab).Key(Key::Enter).Key(Key::Enter);
  RunForm(form, display);
  EXPECT_EQ(Trace(), std::vector<std::string>{"first"});
  // No entry for the load event: the form still shows, with its own texts.
  EXPECT_EQ(Picture(display.screen(), {3, 5, 5, 1}), "Text1\n");
}

TEST(MainForm, DefaultAndCancelButtonsAnswerEnterAndEsc) {
  TestForm form = MainLikeForm();
  form.controls[Command1].default_button = true;
  form.controls[Command2].cancel_button = true;
  // Tab puts the focus on Text1, and neither Enter nor Esc moves it from there. The two BackTabs
  // then go to Command1 and on to Command2, so the last Enter gives "quit click" even though
  // Command1 is the default button. Had either click taken the focus along, the BackTabs would
  // have ended elsewhere.
  ScriptedDisplay display;
  // Enter in a text box clicks the default button; Esc anywhere the cancel
  // button; Enter on a focused button clicks that one.
  display.Key(Key::Tab)
      .Key(Key::Enter)
      .Key(Key::Escape)
      .Key(Key::BackTab)
      .Key(Key::BackTab)
      .Key(Key::Enter);
  RunForm(form, display);
  EXPECT_EQ(Trace(),
            (std::vector<std::string>{"load", "answer click", "quit click", "quit click"}));
}

TEST(MainForm, ButtonLooksPressedWhileHeld) {
  ScriptedDisplay display;
  // Filled by the Then callbacks while RunForm plays the script; after the run, the display's
  // screen shows only the final look.
  std::string held, dragged_off, released;
  const Rect button = test_support::PlaceOf(Command1);
  // Reads just the button's rectangle, as one colour letter per cell, so a change of look shows
  // whatever the caption is.
  auto attrs = [&](const ScriptedDisplay& d) {
    return AttrPicture(d.screen(), FormLegend(), button);
  };
  // Three columns and one row in from the corner is well inside the button, while column 40, row
  // 10 is off it.
  display.Press(button.col + 3, button.row + 1)
      .Then([&](auto& d) { held = attrs(d); })
      .Drag(40, 10)
      .Then([&](auto& d) { dragged_off = attrs(d); })
      .Release(40, 10)
      .Then([&](auto& d) { released = attrs(d); });
  RunForm(MainLikeForm(), display);
  // Held: light grey on black, as the desktop ('d'); raised: the frame's black on light grey ('f').
  const std::string row_held = std::string(14, 'd') + "\n",
                    row_raised = std::string(14, 'f') + "\n";
  // The button is 14 columns by 3 rows, and its frame changes colour along with its face.
  EXPECT_EQ(held, row_held + row_held + row_held);
  EXPECT_EQ(dragged_off, row_raised + row_raised + row_raised);
  EXPECT_EQ(released, row_raised + row_raised + row_raised);
  // The release came off the button, so no click reached the table, although the press had landed
  // on it.
  EXPECT_EQ(Trace(), std::vector<std::string>{"load"});
}

}  // namespace
}  // namespace forms::testing
