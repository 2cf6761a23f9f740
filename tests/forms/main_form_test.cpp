// The main form as the runtime shows and runs it: the first screen, focus,
// clicks and their dispatch through the EventTable.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

const std::map<Attr, char> kLegend = {{0x07, '.'}, {0x70, 'F'}, {0x0F, 'T'}, {0xB9, 'c'},
                                      {0xE1, '1'}, {0xE4, '2'}, {0xB3, 'L'}};

TEST(MainForm, FirstScreenShowsTheLoadedFormOverTheDesktop) {
  ScriptedDisplay display;
  EXPECT_EQ(RunForm(MainLikeForm(), display), 129);  // the script runs dry: input gone
  EXPECT_EQ(Trace(), std::vector<std::string>{"load"});
  ASSERT_EQ(display.frames().size(), 1u) << "one frame, already holding the load event's texts";
  const std::string desktop(80, ':');
  EXPECT_EQ(
      Picture(display.screen()),
      desktop + "\n" + desktop + "\n" +
          ":+[=]                       Gigglewhistleborne                       [v][^]+::::\n"
          ":|                                                                         |::::\n"
          ":|+-----------------------------------------------------------------------+|::::\n"
          ":||Why did the chicken cross the road?                                    ||::::\n"
          ":|+-----------------------------------------------------------------------+|::::\n"
          ":|                                                                         |::::\n"
          ":|                                                                         |::::\n"
          ":|+-----------------------------------------------------------------------+|::::\n"
          ":||    ...press the 'ANSWER' key .....                                    ||::::\n"
          ":|+-----------------------------------------------------------------------+|::::\n"
          ":|                                                                         |::::\n"
          ":|                                                                         |::::\n"
          ":|       +------------+            +-----------+                           |::::\n"
          ":|       >   Answer   <            |    Quit   |                           |::::\n"
          ":|       +------------+            +-----------+                           |::::\n"
          ":|                                                                         |::::\n"
          ":|                                                                         |::::\n"
          ":|                       The Marrowbeckett  v 1.0                          |::::\n"
          ":+-------------------------------------------------------------------------+::::\n" +
          desktop + "\n" + desktop + "\n" + desktop + "\n" + desktop + "\n");
  const std::string grey(80, '.');
  const std::string frame = ".F" + std::string(73, 'c') + "F....";
  const std::string buttons = ".F" + std::string(7, 'c') + std::string(14, 'F') +
                              std::string(12, 'c') + std::string(13, 'F') + std::string(27, 'c') +
                              "F....";
  std::string expected =
      grey + "\n" + grey + "\n" + ".FFFF" + std::string(64, 'T') + "FFFFFFF....\n" + frame + "\n";
  for (int i = 0; i < 3; ++i) expected += ".F" + std::string(73, '1') + "F....\n";
  expected += frame + "\n" + frame + "\n";
  for (int i = 0; i < 3; ++i) expected += ".F" + std::string(73, '2') + "F....\n";
  expected += frame + "\n" + frame + "\n";
  for (int i = 0; i < 3; ++i) expected += buttons + "\n";
  expected += frame + "\n" + frame + "\n";
  expected += ".F" + std::string(23, 'c') + std::string(29, 'L') + std::string(21, 'c') + "F....\n";
  expected += ".F" + std::string(73, 'F') + "F....\n";
  for (int i = 0; i < 4; ++i) expected += grey + "\n";
  EXPECT_EQ(AttrPicture(display.screen(), kLegend), expected);
  // The focus is on the first button; the cursor is hidden below the frame,
  // or where it cannot be hidden, on the button's focus mark.
  EXPECT_EQ(display.cursor(), (Cursor{{0, 21}, false, {9, 15}}));
  EXPECT_EQ(display.ending(), Ending::Kept);
}

TEST(MainForm, TitleCaptionIsCentredOrCut) {
  struct Case {
    int width;
    std::string_view caption;
    std::string_view title_row;  // the frame's top row
  };
  const Case cases[] = {
      {20, "abc", "+[=]   abc   [v][^]+"},  // 9 title cells: (9 - 3) / 2 = 3 blanks before
      {20, "ab", "+[=]   ab    [v][^]+"},   // odd remainder: the extra blank goes right
      {20, "Gigglewhistleborne", "+[=]Gigglewhi[v][^]+"},
      {12, "Quit", "+[=]Q[v][^]+"},
  };
  for (const Case& c : cases) {
    TestForm form = MainLikeForm();
    form.controls[0].width = c.width;
    form.controls[0].caption = c.caption;
    ScriptedDisplay display;
    RunForm(form, display);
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
    EXPECT_EQ(FocusShown(display), c.focus) << c.name;
  }
}

TEST(MainForm, LabelNeverTakesTheFocusEvenWhenItIsATabStop) {
  TestForm form = MainLikeForm();
  form.controls[kLabel].tab_stop = true;
  ScriptedDisplay display;
  display.Key(Key::BackTab).Key(Key::BackTab).Key(Key::BackTab).Key(Key::BackTab);
  RunForm(form, display);
  EXPECT_EQ(FocusShown(display), "Command1");
}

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
    std::vector<std::string> expected{"load"};
    expected.insert(expected.end(), c.trace.begin(), c.trace.end());
    EXPECT_EQ(Trace(), expected) << c.name;
  }
}

TEST(MainForm, FirstMatchingEntryRunsAndTheTableEndsAtZeroZero) {
  TestForm form = MainLikeForm();
  form.events = {
      {kAnswer, EventCode::Click, [] { Trace().push_back("first"); }},
      {kAnswer, EventCode::Click, [] { Trace().push_back("second"); }},
      {},
      {kQuit, EventCode::Click, [] { Trace().push_back("past the end"); }},
  };
  ScriptedDisplay display;
  display.Key(Key::Enter).Key(Key::BackTab).Key(Key::Enter).Key(Key::Enter);
  RunForm(form, display);
  EXPECT_EQ(Trace(), std::vector<std::string>{"first"});
  // No entry for the load event: the form still shows, with its own texts.
  EXPECT_EQ(Picture(display.screen(), {3, 5, 5, 1}), "Text1\n");
}

TEST(MainForm, DefaultAndCancelButtonsAnswerEnterAndEsc) {
  TestForm form = MainLikeForm();
  form.controls[kAnswer].default_button = true;
  form.controls[kQuit].cancel_button = true;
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
  std::string held, dragged_off, released;
  const Rect button{9, 14, 14, 3};
  auto attrs = [&](const ScriptedDisplay& d) { return AttrPicture(d.screen(), kLegend, button); };
  display.Press(12, 15)
      .Then([&](auto& d) { held = attrs(d); })
      .Drag(40, 10)
      .Then([&](auto& d) { dragged_off = attrs(d); })
      .Release(40, 10)
      .Then([&](auto& d) { released = attrs(d); });
  RunForm(MainLikeForm(), display);
  const std::string pressed(3 * 15, '.');
  const std::string raised =
      std::string(14, 'F') + "\n" + std::string(14, 'F') + "\n" + std::string(14, 'F') + "\n";
  EXPECT_EQ(held, std::string(14, '.') + "\n" + std::string(14, '.') + "\n" + std::string(14, '.') +
                      "\n");
  EXPECT_EQ(dragged_off, raised);
  EXPECT_EQ(released, raised);
  EXPECT_EQ(Trace(), std::vector<std::string>{"load"});
}

}  // namespace
}  // namespace forms::testing
