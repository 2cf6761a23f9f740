// Typing into the form's text boxes through the runtime: the insertion point,
// editing keys, the sideways scroll, and the program's overwrite.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

constexpr std::string_view kPrompt = "    ...press the 'ANSWER' key .....";

// Text2's visible line (screen row 10, columns 3..73) padded to the box.
std::string Line(std::string_view text) {
  std::string line(text.substr(0, 71));
  line.resize(71, ' ');
  return line + "\n";
}

TEST(TextBox, TypingEditsAtTheInsertionPoint) {
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    std::string text;
    int cursor_col;
  };
  using K = Key;
  const std::string prompt(kPrompt);
  const Case cases[] = {
      {"press puts the point at the column", [](auto& d) { d.Click(10, 10).Type("XY"); },
       "    ...XYpress the 'ANSWER' key .....", 12},
      {"press past the end", [](auto& d) { d.Click(60, 10).Type("!"); }, prompt + "!", 3 + 36},
      {"press on the border", [](auto& d) { d.Click(2, 10).Type("<"); }, "<" + prompt, 4},
      {"Home and Delete",
       [](auto& d) {
         d.Click(20, 10).Key(K::Home);
         for (int i = 0; i < 4; ++i) d.Key(K::Delete);
       },
       prompt.substr(4), 3},
      {"End and Backspace",
       [](auto& d) {
         d.Click(20, 10).Key(K::End);
         for (int i = 0; i < 6; ++i) d.Key(K::Backspace);
       },
       "    ...press the 'ANSWER' key", 3 + 29},
      {"Left and Right",
       [](auto& d) { d.Click(3, 10).Key(K::Right).Key(K::Right).Key(K::Left).Type("-"); },
       " -   ...press the 'ANSWER' key .....", 5},
      {"Enter and Esc do nothing",
       [](auto& d) { d.Click(3, 10).Key(K::Enter).Key(K::Escape).Key(K::AltF4); }, prompt, 3},
      {"Tab in from the keyboard", [](auto& d) { d.Key(K::Tab).Key(K::Tab).Type("a"); },
       "a" + prompt, 4},
  };
  for (const Case& c : cases) {
    ScriptedDisplay display;
    c.script(display);
    RunForm(MainLikeForm(), display);
    EXPECT_EQ(Picture(display.screen(), {3, 10, 71, 1}), Line(c.text)) << c.name;
    EXPECT_EQ(display.cursor(), (Cursor{{c.cursor_col, 10}, true})) << c.name;
    EXPECT_EQ(Trace(), std::vector<std::string>{"load"}) << c.name;
  }
}

TEST(TextBox, LongTextScrollsSidewaysToKeepThePointInView) {
  const std::string typed(40, 'x');
  const std::string full = std::string(kPrompt) + typed;  // 75 characters, 71 shown
  ScriptedDisplay display;
  std::string at_end, at_home;
  Cursor end_cursor, home_cursor;
  display.Click(60, 10).Type(typed).Then([&](auto& d) {
    at_end = Picture(d.screen(), {3, 10, 71, 1});
    end_cursor = d.cursor();
  });
  display.Key(Key::Home).Then([&](auto& d) {
    at_home = Picture(d.screen(), {3, 10, 71, 1});
    home_cursor = d.cursor();
  });
  RunForm(MainLikeForm(), display);
  // At the end the point stands on the last column inside the border.
  EXPECT_EQ(at_end, Line(full.substr(5)));
  EXPECT_EQ(end_cursor, (Cursor{{73, 10}, true}));
  EXPECT_EQ(at_home, Line(full));
  EXPECT_EQ(home_cursor, (Cursor{{3, 10}, true}));
  // The border stays in place on either side.
  EXPECT_EQ(Picture(display.screen(), {2, 10, 1, 1}), "|\n");
  EXPECT_EQ(Picture(display.screen(), {74, 10, 1, 1}), "|\n");
}

TEST(TextBox, TheProgramsNextChangeOverwritesWhatWasTyped) {
  TestForm form = MainLikeForm();
  form.events[2].procedure = [] { SetText(Text2, "To get to the other side."); };
  ScriptedDisplay display;
  display.Click(20, 10).Type("my own answer").Click(12, 15);
  RunForm(form, display);
  EXPECT_EQ(Picture(display.screen(), {3, 10, 71, 1}), Line("To get to the other side."));
  // The focus went to the button: the cursor is hidden below the form
  // (resting on the button's focus mark where it cannot be hidden).
  EXPECT_EQ(display.cursor(), (Cursor{{0, 21}, false, {9, 15}}));
}

TEST(TextBox, CursorHidesWhereSizingHidesThePoint) {
  ScriptedDisplay display;
  display.Click(60, 10).Key(Key::CtrlF8);
  for (int i = 0; i < 30; ++i) display.Key(Key::Left);
  display.Key(Key::Enter);
  RunForm(MainLikeForm(), display);
  // The frame's right border is now at column 45; the point at column 38 shows.
  EXPECT_EQ(display.cursor(), (Cursor{{38, 10}, true}));
  ScriptedDisplay narrower;
  narrower.Click(60, 10).Key(Key::CtrlF8);
  for (int i = 0; i < 40; ++i) narrower.Key(Key::Left);
  narrower.Key(Key::Enter);
  RunForm(MainLikeForm(), narrower);
  EXPECT_EQ(narrower.cursor(), (Cursor{{0, 21}, false, {2, 10}}));  // rests on the box's border
}

}  // namespace
}  // namespace forms::testing
