// The runtime on a screen of 24 rows, and on one that changes between 25
// and 24 rows while the form is shown.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

// The frame's corners as the screen shows them ('+' in the picture).
bool CornerAt(const Grid& grid, int col, int row) { return IsFrameCorner(grid.at(col, row).ch); }

TEST(ScreenRows, OnTwentyFourRowsEverythingFollowsTheShorterScreen) {
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    std::function<void(const ScriptedDisplay&)> check;
  };
  const Case cases[] = {
      {"the desktop and the first screen", [](auto&) {},
       [](const auto& d) {
         EXPECT_EQ(d.screen().rows(), 24);
         EXPECT_EQ(d.screen().at(0, 23).ch, 0xB0);
         EXPECT_EQ(d.screen().at(1, 20).ch, 0xC0);  // the form's place does not change
         EXPECT_EQ(d.cursor(), (Cursor{{0, 21}, false, {9, 15}}));
       }},
      {"maximized: the whole 24 rows, the report's place above the last two",
       [](auto& d) { d.Key(Key::CtrlF10); },
       [](const auto& d) {
         EXPECT_TRUE(CornerAt(d.screen(), 0, 23) && CornerAt(d.screen(), 79, 23));
         EXPECT_EQ(d.cursor().at, (Point{0, 21}));
       }},
      {"minimized: the icon on the last three rows", [](auto& d) { d.Key(Key::CtrlF9); },
       [](const auto& d) {
         EXPECT_EQ(Picture(d.screen(), {0, 21, 20, 3}),
                   "+------------------+\n|Gigglewhistleborne|\n+------------------+\n");
       }},
      {"moved down: the title row stops on the last row",
       [](auto& d) {
         d.Key(Key::CtrlF7);
         for (int i = 0; i < 30; ++i) d.Key(Key::Down);
         d.Key(Key::Enter);
       },
       [](const auto& d) {
         EXPECT_EQ(Picture(d.screen(), {1, 23, 4, 1}), "+[=]\n");
       }},
      {"sized down by the mouse: the bottom stops on the last row",
       [](auto& d) { d.Press(75, 20).Drag(75, 30).Release(75, 30); },
       [](const auto& d) {
         EXPECT_TRUE(CornerAt(d.screen(), 1, 23) && CornerAt(d.screen(), 75, 23));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDisplay display(24);
    c.script(display);
    display.Then(c.check);
    RunForm(MainLikeForm(), display);
  }
}

// Size by keys stops the frame's right and bottom edges on the screen's
// last column and row, where dragging the corner stops them.
TEST(ScreenRows, SizeByKeysStopsAtTheScreensEdgesAsTheMouseDoes) {
  for (int rows : {25, 24}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ScriptedDisplay by_keys(rows);
    by_keys.Key(Key::CtrlF8);
    for (int i = 0; i < 30; ++i) by_keys.Key(Key::Right).Key(Key::Down);
    by_keys.Key(Key::Enter);
    RunForm(MainLikeForm(), by_keys);
    EXPECT_TRUE(CornerAt(by_keys.screen(), 79, rows - 1));
    EXPECT_TRUE(CornerAt(by_keys.screen(), 1, rows - 1));
    ScriptedDisplay by_mouse(rows);
    by_mouse.Press(75, 20).Drag(79, rows - 1).Release(79, rows - 1);
    RunForm(MainLikeForm(), by_mouse);
    EXPECT_EQ(Picture(by_keys.screen()), Picture(by_mouse.screen()));
  }
}

TEST(ScreenRows, TheMessageBoxStandsByTheScreensRows) {
  TestForm form = MainLikeForm();
  form.events[2].procedure = [] { MsgBox("first line\nsecond line"); };
  for (int rows : {25, 24}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ScriptedDisplay display(rows);
    int top = -1;  // the box is 14 wide: its left edge is column 33
    display.Key(Key::Enter).Then([&](const auto& d) {
      for (int row = 0; row < rows && top < 0; ++row)
        if (d.screen().at(33, row).ch == 0xDA) top = row;
    });
    display.Key(Key::Enter);
    RunForm(form, display);
    EXPECT_EQ(top, (rows - 7 - 2) / 2);
  }
}

// From 25 rows to 24 and back while the form is maximized, then normal.
TEST(ScreenRows, AMaximizedFormFollowsTheScreenAsItChanges) {
  ScriptedDisplay display;
  display.Key(Key::CtrlF10)
      .Rows(24)
      .Then([](const auto& d) {
        EXPECT_EQ(d.screen().rows(), 24);
        EXPECT_TRUE(CornerAt(d.screen(), 0, 23) && CornerAt(d.screen(), 79, 23));
      })
      .Rows(25)
      .Then([](const auto& d) {
        EXPECT_EQ(d.screen().rows(), 25);
        EXPECT_TRUE(CornerAt(d.screen(), 0, 24) && CornerAt(d.screen(), 79, 24));
      })
      .Key(Key::CtrlF5)
      .Rows(24)
      .Then([](const auto& d) {
        EXPECT_TRUE(CornerAt(d.screen(), 1, 20) && CornerAt(d.screen(), 75, 20));
        EXPECT_EQ(d.screen().at(0, 23).ch, 0xB0);
      })
      .Key(Key::Enter);  // the cycle goes on
  RunForm(MainLikeForm(), display);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"load", "answer click"}));
}

// A resize while Move runs: Esc puts the window back as it was, on the
// screen as it is now.
TEST(ScreenRows, MoveUndoneAfterTheScreenChangedKeepsTheNewScreen) {
  ScriptedDisplay display;
  display.Key(Key::CtrlF7);
  for (int i = 0; i < 30; ++i) display.Key(Key::Down);
  display.Key(Key::Enter)
      .Key(Key::CtrlF7)
      .Key(Key::Up)
      .Rows(24)
      .Key(Key::Escape)
      .Then([](const auto& d) {
        EXPECT_EQ(Picture(d.screen(), {1, 23, 4, 1}), "+[=]\n");  // its title on the last row
      });
  display.Key(Key::CtrlF10).Then([](const auto& d) {
    EXPECT_TRUE(CornerAt(d.screen(), 0, 23) && CornerAt(d.screen(), 79, 23));
  });
  RunForm(MainLikeForm(), display);
}

}  // namespace
}  // namespace forms::testing
