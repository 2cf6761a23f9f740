// The window menu and the window commands, by keys and by mouse, on the
// main-like form.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

const std::string& FirstScreen() {
  static const std::string first = ScreenAfter([](auto&) {});
  return first;
}

// The form's picture cut out of a screen picture: rows and columns of `area`.
std::string Cut(const std::string& picture, const Rect& area) {
  std::string out;
  for (int row = area.row; row <= area.bottom(); ++row)
    out += picture.substr(row * 81 + area.col, area.width) + "\n";
  return out;
}

TEST(WindowMenu, OpensUnderTheControlMenuBoxWithTheOfferedItems) {
  const std::string menu =
      "+---------------------+\n"
      "| Restore     Ctrl+F5 |\n"
      "| Move        Ctrl+F7 |\n"
      "| Size        Ctrl+F8 |\n"
      "| Minimize    Ctrl+F9 |\n"
      "| Maximize   Ctrl+F10 |\n"
      "| Close       Ctrl+F4 |\n"
      "+---------------------+\n";
  for (const Script& open :
       {Script([](auto& d) { d.Click(3, 2); }), Script([](auto& d) { d.Key(Key::AltSpace); }),
        Script([](auto& d) { d.Key(Key::AltMinus); })}) {
    ScriptedDisplay display;
    open(display);
    RunForm(MainLikeForm(), display);
    EXPECT_EQ(Picture(display.screen(), {2, 3, 23, 8}), menu);
    // Greyed items dark grey on grey, the highlight on the first offered
    // item, the access letters in red on grey.
    EXPECT_EQ(display.screen().AttrDump({3, 4, 21, 3}),
              "787878787878787878787878787878787878787878\n"
              "0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F\n"
              "707470707070707070707070707070707070707070");
    EXPECT_FALSE(display.cursor().visible);
  }
}

TEST(WindowMenu, HighlightMovesOverEveryItemAndEnterRunsOnlyOfferedOnes) {
  struct Case {
    std::string name;
    Script script;
    std::string
        expect;  // "menu" (still open), "first" (nothing changed), "moved", "max", "min", "closed"
  };
  using K = Key;
  const Case cases[] = {
      {"Enter at once runs Move",
       [](auto& d) { d.Key(K::AltSpace).Key(K::Enter).Key(K::Right).Key(K::Enter); }, "moved"},
      {"Enter on greyed Restore", [](auto& d) { d.Key(K::AltSpace).Key(K::Up).Key(K::Enter); },
       "menu"},
      {"Down x3, Enter: Maximize",
       [](auto& d) {
         d.Key(K::AltSpace);
         for (int i = 0; i < 3; ++i) d.Key(K::Down);
         d.Key(K::Enter);
       },
       "max"},
      {"Up x2 wraps to Close",
       [](auto& d) { d.Key(K::AltSpace).Key(K::Up).Key(K::Up).Key(K::Enter); }, "closed"},
      {"Down x6 wraps back to Move",
       [](auto& d) {
         d.Key(K::AltSpace);
         for (int i = 0; i < 6; ++i) d.Key(K::Down);
         d.Key(K::Enter).Key(K::Right).Key(K::Enter);
       },
       "moved"},
      {"Move, then Esc puts the frame back",
       [](auto& d) { d.Key(K::AltSpace).Key(K::Enter).Key(K::Right).Key(K::Escape); }, "first"},
      {"letter x", [](auto& d) { d.Key(K::AltSpace).Char('x'); }, "max"},
      {"capital N", [](auto& d) { d.Key(K::AltSpace).Char('N'); }, "min"},
      {"greyed letter r", [](auto& d) { d.Key(K::AltSpace).Char('r'); }, "menu"},
      {"Esc", [](auto& d) { d.Key(K::AltSpace).Key(K::Down).Key(K::Escape); }, "first"},
      {"click outside, on a button", [](auto& d) { d.Key(K::AltSpace).Click(40, 15); }, "first"},
      {"click on the item", [](auto& d) { d.Click(3, 2).Click(10, 8); }, "max"},
      {"click on a greyed item", [](auto& d) { d.Click(3, 2).Click(10, 4); }, "menu"},
      {"the item's key while open", [](auto& d) { d.Key(K::AltSpace).Key(K::CtrlF9); }, "min"},
  };
  const std::string max_title = ScreenAfter([](auto& d) { d.Key(K::CtrlF10); });
  const std::string min_screen = ScreenAfter([](auto& d) { d.Key(K::CtrlF9); });
  const std::string menu_screen = ScreenAfter([](auto& d) { d.Key(K::AltSpace); });
  const std::string moved =
      ScreenAfter([](auto& d) { d.Key(K::CtrlF7).Key(K::Right).Key(K::Enter); });
  for (const Case& c : cases) {
    ScriptedDisplay display;
    c.script(display);
    int status = RunForm(MainLikeForm(), display);
    std::string screen = Picture(display.screen());
    if (c.expect == "closed") {
      EXPECT_EQ(status, 0) << c.name;
      EXPECT_EQ(display.ending(), Ending::Cleared) << c.name;
      continue;
    }
    EXPECT_EQ(status, 129) << c.name;
    EXPECT_EQ(Trace(), std::vector<std::string>{"load"}) << c.name;
    if (c.expect == "menu") {
      EXPECT_EQ(Cut(screen, {2, 3, 23, 8}), Cut(menu_screen, {2, 3, 23, 8})) << c.name;
      continue;
    }
    const std::string& expected = c.expect == "first"   ? FirstScreen()
                                  : c.expect == "max"   ? max_title
                                  : c.expect == "moved" ? moved
                                                        : min_screen;
    EXPECT_EQ(screen, expected) << c.name;
  }
}

TEST(WindowCommands, KeysWorkOnlyWhileTheirItemIsOffered) {
  using K = Key;
  // Normal: Restore is not offered.
  EXPECT_EQ(ScreenAfter([](auto& d) { d.Key(K::CtrlF5); }), FirstScreen());
  // Maximized: Move and Size are not, so the arrows after their keys go to
  // the form: Right moves the focus to Text1, Down stays in it.
  {
    ScriptedDisplay display;
    display.Key(K::CtrlF10).Key(K::CtrlF7).Key(K::Right).Key(K::CtrlF8).Key(K::Down);
    RunForm(MainLikeForm(), display);
    EXPECT_EQ(display.cursor(), (Cursor{{2, 3}, true}));
  }
  std::vector<std::string> trace;
  // Minimized: the form's own keys do nothing.
  ScreenAfter([](auto& d) { d.Key(K::CtrlF9).Key(K::Enter).Char(' ').Key(K::Tab); }, &trace);
  EXPECT_EQ(trace, std::vector<std::string>{"load"});
}

TEST(WindowCommands, RoundTripsKeepPlaceSizeAndFocus) {
  using K = Key;
  const Script trips[] = {
      [](auto& d) { d.Key(K::CtrlF9).Key(K::CtrlF5); },
      [](auto& d) { d.Key(K::CtrlF10).Key(K::CtrlF5); },
      [](auto& d) { d.Key(K::CtrlF10).Key(K::CtrlF9).Key(K::CtrlF5).Key(K::CtrlF5); },
      [](auto& d) { d.Key(K::CtrlF9).Key(K::CtrlF10).Key(K::CtrlF5); },
      [](auto& d) { d.Click(70, 2).Click(5, 23).Char('r'); },  // minimize box, icon's menu
      [](auto& d) { d.Click(73, 2).Click(77, 0); },            // maximize box, restore box
      [](auto& d) { d.Key(K::CtrlF7).Key(K::Right).Key(K::Down).Key(K::Escape); },
      [](auto& d) { d.Key(K::CtrlF8).Key(K::Left).Key(K::Up).Key(K::Escape); },
  };
  int i = 0;
  for (const Script& trip : trips) {
    std::vector<std::string> trace;
    EXPECT_EQ(ScreenAfter(
                  [&](auto& d) {
                    trip(d);
                    d.Key(K::Enter);
                  },
                  &trace),
              FirstScreen())
        << "trip " << i;
    EXPECT_EQ(trace, (std::vector<std::string>{"load", "answer click"})) << "trip " << i++;
  }
}

TEST(WindowCommands, MaximizedFillsTheScreenWithARestoreBox) {
  std::string max = ScreenAfter([](auto& d) { d.Key(Key::CtrlF10); });
  EXPECT_EQ(max.substr(0, 81),
            "+[=]                         Gigglewhistleborne                          [v][%]+\n");
  EXPECT_EQ(Cut(max, {0, 24, 80, 1}), "+" + std::string(78, '-') + "+\n");
  // The controls keep their places inside the client area, now one row up
  // and one column left.
  EXPECT_EQ(Cut(max, {1, 1, 73, 17}), Cut(FirstScreen(), {2, 3, 73, 17}));
}

TEST(WindowCommands, TheCursorParksWhereAReportScrollsNothingAway) {
  ScriptedDisplay display;
  // Under the frame; where it cannot be hidden, on Command1's focus mark.
  display.Then([](auto& d) { EXPECT_EQ(d.cursor(), (Cursor{{0, 21}, false, {9, 15}})); });
  display.Key(Key::CtrlF10).Then([](auto& d) {
    EXPECT_EQ(d.cursor(), (Cursor{{0, 22}, false, {8, 13}}));
  });
  // With the window menu open, on its highlighted item (Restore).
  display.Key(Key::AltSpace).Then([](auto& d) {
    EXPECT_EQ(d.cursor(), (Cursor{{0, 22}, false, {2, 2}}));
  });
  RunForm(MainLikeForm(), display);
}

TEST(WindowCommands, MinimizedIsAnIconWhoseMenuOpensAboveIt) {
  ScriptedDisplay display;
  display.Key(Key::CtrlF9);
  display.Then([](auto& d) {
    std::string screen = Picture(d.screen());
    EXPECT_EQ(Cut(screen, {0, 22, 21, 3}),
              "+------------------+:\n"
              "|Gigglewhistleborne|:\n"
              "+------------------+:\n");
    std::string desktop;
    for (int i = 0; i < 22; ++i) desktop += std::string(80, ':') + "\n";
    EXPECT_EQ(Cut(screen, {0, 0, 80, 22}), desktop);
    // A report there scrolls nothing away; a cursor that cannot be hidden
    // rests on the icon's left edge.
    EXPECT_EQ(d.cursor(), (Cursor{{0, 22}, false, {0, 23}}));
  });
  display.Click(10, 23).Then([](auto& d) {
    EXPECT_EQ(Picture(d.screen(), {0, 14, 23, 1}), "+---------------------+\n");
    EXPECT_EQ(Picture(d.screen(), {0, 19, 23, 1}), "| Maximize   Ctrl+F10 |\n");
  });
  display.Char('x');  // the icon's menu: Maximize
  RunForm(MainLikeForm(), display);
  EXPECT_EQ(Picture(display.screen(), {0, 0, 80, 1}).substr(73), "[v][%]+\n");
}

TEST(WindowCommands, MoveByKeysStopsWhereTheTitleRowStaysReachable) {
  using K = Key;
  // One cell right and down: everything moves with the frame.
  std::string moved =
      ScreenAfter([](auto& d) { d.Key(K::CtrlF7).Key(K::Right).Key(K::Down).Key(K::Enter); });
  EXPECT_EQ(Cut(moved, {2, 3, 75, 19}), Cut(FirstScreen(), {1, 2, 75, 19}));
  EXPECT_EQ(Cut(moved, {0, 2, 80, 1}), std::string(80, ':') + "\n");
  // Far up and left: the title row stays on row 0 with 10 of its cells on
  // screen, three of them title cells to drag it back by.
  std::string corner = ScreenAfter([](auto& d) {
    d.Key(K::CtrlF7);
    for (int i = 0; i < 100; ++i) d.Key(K::Left).Key(K::Up);
    d.Key(K::Enter);
  });
  EXPECT_EQ(Cut(corner, {0, 0, 11, 2}), "   [v][^]+:\n         |:\n");
  // Far down: the title row stays on the last row.
  std::string bottom = ScreenAfter([](auto& d) {
    d.Key(K::CtrlF7);
    for (int i = 0; i < 40; ++i) d.Key(K::Down);
    d.Key(K::Enter);
  });
  EXPECT_EQ(Cut(bottom, {0, 24, 5, 1}), ":+[=]\n");
}

TEST(WindowCommands, SizeByKeysKeepsBetweenTheLimitsAndClipsControls) {
  using K = Key;
  std::string smallest = ScreenAfter([](auto& d) {
    d.Key(K::CtrlF8);
    for (int i = 0; i < 100; ++i) d.Key(K::Left).Key(K::Up);
    d.Key(K::Enter);
  });
  EXPECT_EQ(Cut(smallest, {0, 2, 14, 4}),
            ":+[=] [v][^]+:\n"
            ":|          |:\n"
            ":+----------+:\n"
            "::::::::::::::\n");
  // Narrower by 10: the text boxes' right ends are hidden, nothing moved.
  std::string narrower = ScreenAfter([](auto& d) {
    d.Key(K::CtrlF8);
    for (int i = 0; i < 10; ++i) d.Key(K::Left);
    d.Key(K::Enter);
  });
  EXPECT_EQ(Cut(narrower, {2, 3, 63, 17}), Cut(FirstScreen(), {2, 3, 63, 17}));
  EXPECT_EQ(Cut(narrower, {65, 2, 15, 6}),
            "+::::::::::::::\n|::::::::::::::\n|::::::::::::::\n|::::::::::::::\n"
            "|::::::::::::::\n|::::::::::::::\n");
  // As large as the screen allows.
  std::string largest = ScreenAfter([](auto& d) {
    d.Key(K::CtrlF7).Key(K::Left).Key(K::Up).Key(K::Up).Key(K::Enter).Key(K::CtrlF8);
    for (int i = 0; i < 100; ++i) d.Key(K::Right).Key(K::Down);
    d.Key(K::Enter);
  });
  EXPECT_EQ(Cut(largest, {0, 24, 80, 1}), "+" + std::string(78, '-') + "+\n");
  EXPECT_EQ(largest.substr(0, 4), "+[=]");
}

TEST(WindowCommands, DraggingTheTitleRowMovesAndTheCornerSizes) {
  std::string moved =
      ScreenAfter([](auto& d) { d.Press(40, 2).Drag(42, 3).Drag(45, 5).Release(45, 5); });
  EXPECT_EQ(Cut(moved, {6, 5, 74, 19}), Cut(FirstScreen(), {1, 2, 74, 19}));
  std::string sized = ScreenAfter([](auto& d) { d.Press(75, 20).Drag(60, 15).Release(60, 15); });
  EXPECT_EQ(
      Cut(sized, {60, 2, 1, 14}), "+\n" + [] {
        std::string side;
        for (int i = 0; i < 12; ++i) side += "|\n";
        return side;
      }() + "+\n");
  EXPECT_EQ(Cut(sized, {1, 15, 60, 1}), "+" + std::string(58, '-') + "+\n");
  // The left border: the right edge stays.
  std::string left = ScreenAfter([](auto& d) { d.Press(1, 10).Drag(11, 10).Release(11, 10); });
  EXPECT_EQ(Cut(left, {0, 2, 15, 1}), std::string(11, ':') + "+[=]\n");
  EXPECT_EQ(Cut(left, {75, 2, 1, 1}), "+\n");
  // A press on the frame while maximized moves nothing.
  std::string max = ScreenAfter([](auto& d) { d.Key(Key::CtrlF10); });
  EXPECT_EQ(ScreenAfter([](auto& d) {
              d.Key(Key::CtrlF10)
                  .Press(40, 0)
                  .Drag(45, 5)
                  .Release(45, 5)
                  .Press(79, 24)
                  .Drag(50, 10)
                  .Release(50, 10);
            }),
            max);
}

}  // namespace
}  // namespace forms::testing
