// What the mouse does as its button goes down and as it comes up: the window
// menu and the control-menu box open on the press, as menus do; the menu's
// items and the title's other boxes act on the release over them, as
// buttons do; moving off before letting go cancels.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

// The form at its start place: the control-menu box on columns 2 to 4 of
// row 2, the minimize box on 69 to 71, the maximize box on 72 to 74. The
// menu under it: rows 3 to 10, columns 2 to 24, its items on rows 4
// (Restore, greyed) to 9 (Close).
constexpr int kTitle = 2;
// Each is the middle of a three-column box, so a release at kMenuBox + 1 or kMaximizeBox + 1 lands
// on another cell of the same box and must still count as being on it.
constexpr int kMenuBox = 3, kMinimizeBox = 70, kMaximizeBox = 73;
// Any column between the menu's borders at 2 and 24 would do; column 2 on the same row is the
// border, which the cases treat differently.
constexpr int kItemCol = 10;
constexpr int kRestoreRow = 4, kMinimizeRow = 7, kMaximizeRow = 8;

// Each script's last screen is compared with one reached by keys alone, so mouse and keyboard must
// lead to the same picture. Pictures hold glyphs without attributes: a press that moves the
// highlight to another item still matches "menu".
TEST(MouseRelease, TheMenuOpensOnThePressItsItemsRunOnTheRelease) {
  struct Case {
    std::string name;
    Script script;
    // The lookup after the table takes a word it does not know as "min", so a new outcome needs
    // its own branch there.
    std::string expect;  // "first", "menu" (open), "max", "min", "icon menu"
  };
  const Case cases[] = {
      {"the control-menu box opens the menu as the button goes down",
       [](auto& d) { d.Press(kMenuBox, kTitle); }, "menu"},
      {"the release on the control-menu box leaves it open",
       [](auto& d) { d.Press(kMenuBox, kTitle).Release(kMenuBox + 1, kTitle); }, "menu"},
      {"a press on an item runs nothing yet",
       [](auto& d) { d.Click(kMenuBox, kTitle).Press(kItemCol, kMaximizeRow); }, "menu"},
      {"its release there runs it",
       [](auto& d) {
         d.Click(kMenuBox, kTitle).Press(kItemCol, kMaximizeRow).Release(kItemCol, kMaximizeRow);
       },
       "max"},
      {"a release on another item runs that one",
       [](auto& d) {
         // The item under the release decides, not the one pressed: down on row 8 (Maximize), up
         // on row 7 (Minimize) must give "min".
         d.Click(kMenuBox, kTitle)
             .Press(kItemCol, kMaximizeRow)
             .Drag(kItemCol, kMinimizeRow)
             .Release(kItemCol, kMinimizeRow);
       },
       "min"},
      {"press on the control-menu box, drag onto an item, release there",
       [](auto& d) {
         // One hold of the button throughout: the first drag stops on row 3, the menu's top
         // border, and passing over it must not end the gesture.
         d.Press(kMenuBox, kTitle)
             .Drag(kMenuBox, kTitle + 1)
             .Drag(kItemCol, kMaximizeRow)
             .Release(kItemCol, kMaximizeRow);
       },
       "max"},
      {"moving off the menu before letting go cancels, and the menu goes",
       [](auto& d) {
         // Column 40 is right of the menu and row 12 below it. Expecting "first" checks two things
         // at once: the menu is gone and the pressed item did not run.
         d.Click(kMenuBox, kTitle).Press(kItemCol, kMaximizeRow).Drag(40, 12).Release(40, 12);
       },
       "first"},
      {"press on the control-menu box, drag away, let go",
       [](auto& d) { d.Press(kMenuBox, kTitle).Drag(40, 12).Release(40, 12); }, "first"},
      {"a release on a greyed item runs nothing, the menu stays",
       [](auto& d) {
         // Unlike a release off the menu, one on an item that cannot run must not close it.
         d.Press(kMenuBox, kTitle).Drag(kItemCol, kRestoreRow).Release(kItemCol, kRestoreRow);
       },
       "menu"},
      {"a release on the menu's border leaves it open",
       [](auto& d) { d.Press(kMenuBox, kTitle).Drag(2, kMaximizeRow).Release(2, kMaximizeRow); },
       "menu"},
      {"a press outside an open menu closes it",
       [](auto& d) { d.Click(kMenuBox, kTitle).Press(40, 12); }, "first"},
      {"a release that ends a press made before the menu opened does nothing",
       [](auto& d) { d.Press(40, 12).Key(Key::AltSpace).Release(kItemCol, kMaximizeRow); }, "menu"},
      {"the icon opens its menu as the button goes down",
       [](auto& d) { d.Key(Key::CtrlF9).Press(5, 23); }, "icon menu"},
      {"the release on the icon leaves it open", [](auto& d) { d.Key(Key::CtrlF9).Click(5, 23); },
       "icon menu"},
      {"press on the icon, drag onto Restore, release there",
       [](auto& d) { d.Key(Key::CtrlF9).Press(5, 23).Drag(5, 15).Release(5, 15); }, "first"},
  };
  // The reference screens come from fresh runs instead of stored text, so a change in the form's
  // look needs no edit here.
  const std::string first = ScreenAfter([](auto&) {});
  const std::string menu = ScreenAfter([](auto& d) { d.Key(Key::AltSpace); });
  const std::string icon_menu = ScreenAfter([](auto& d) { d.Key(Key::CtrlF9).Key(Key::AltSpace); });
  const std::string max = ScreenAfter([](auto& d) { d.Key(Key::CtrlF10); });
  const std::string min = ScreenAfter([](auto& d) { d.Key(Key::CtrlF9); });
  for (const Case& c : cases) {
    std::vector<std::string> trace;
    // Every call builds its own display and form, so no case sees what an earlier one left. The
    // trace is copied out because the next run clears the shared one.
    const std::string screen = ScreenAfter(c.script, &trace);
    const std::string& expected = c.expect == "first"       ? first
                                  : c.expect == "menu"      ? menu
                                  : c.expect == "icon menu" ? icon_menu
                                  : c.expect == "max"       ? max
                                                            : min;
    EXPECT_EQ(screen, expected) << c.name;
    // Presses at 40, 12 fall inside the form's frame, and the form's click procedure would add
    // "form click" to the trace. None of these gestures may reach it.
    EXPECT_EQ(trace, std::vector<std::string>{"load"}) << c.name;
  }
}

// While the button is down in the menu, the highlight (and a cursor that
// cannot be hidden) follows the item under the pointer.
TEST(MouseRelease, TheHighlightFollowsThePointerWhileTheButtonIsDown) {
  // The row is captured by value because the returned check runs later, while the form plays the
  // script. Column 3 is the first one inside the menu's left border.
  auto rests_on = [](int row) {
    return [row](const ScriptedDisplay& d) { EXPECT_EQ(d.cursor().rest, (Point{3, row})); };
  };
  ScriptedDisplay display;
  // The expected rows in turn are 7 on Minimize, still 7 after leaving the menu, 8 on Maximize,
  // and still 8 at the end: by then the button is up, so passing over row 7 moves nothing.
  display.Press(kMenuBox, kTitle)
      .Drag(kItemCol, kMinimizeRow)
      .Then(rests_on(kMinimizeRow))
      .Drag(40, 12)  // off the menu: the highlight stays where it was
      .Then(rests_on(kMinimizeRow))
      .Drag(kItemCol, kMaximizeRow)
      .Then(rests_on(kMaximizeRow))
      .Release(2, kMaximizeRow)  // on the border: the menu stays, the button is up
      .Drag(kItemCol, kMinimizeRow)
      .Then(rests_on(kMaximizeRow));
  // The calls above just queue the script; the checks given to Then run in here, between the mouse
  // actions.
  RunForm(MainLikeForm(), display);
}

TEST(MouseRelease, TheTitlesBoxesActOnTheReleaseOverThem) {
  struct Case {
    std::string name;
    Script script;
    std::string expect;  // "first", "max", "min"
  };
  const Case cases[] = {
      {"a press on the maximize box keeps the look and does nothing yet",
       [](auto& d) { d.Press(kMaximizeBox, kTitle); }, "first"},
      {"its release there maximizes",
       [](auto& d) { d.Press(kMaximizeBox, kTitle).Release(kMaximizeBox + 1, kTitle); }, "max"},
      {"moving off before letting go cancels",
       [](auto& d) { d.Press(kMaximizeBox, kTitle).Drag(60, kTitle).Release(60, kTitle); },
       "first"},
      {"letting go on the other box cancels",
       [](auto& d) {
         // Here the boxes differ from menu items: press and release must be on the same box, so
         // going from maximize to minimize runs neither.
         d.Press(kMaximizeBox, kTitle).Drag(kMinimizeBox, kTitle).Release(kMinimizeBox, kTitle);
       },
       "first"},
      {"off and back on before letting go",
       [](auto& d) {
         // Leaving the box does not end the gesture for good; what counts is where the pointer is
         // when the button comes up.
         d.Press(kMaximizeBox, kTitle)
             .Drag(60, 10)
             .Drag(kMaximizeBox, kTitle)
             .Release(kMaximizeBox, kTitle);
       },
       "max"},
      {"a press on the minimize box does nothing yet",
       [](auto& d) { d.Press(kMinimizeBox, kTitle); }, "first"},
      {"its release there minimizes",
       [](auto& d) { d.Press(kMinimizeBox, kTitle).Release(kMinimizeBox, kTitle); }, "min"},
      {"a release without its press does nothing",
       [](auto& d) { d.Press(40, 12).Release(kMinimizeBox, kTitle); }, "first"},
      {"the restore box of a maximized form: a press keeps it maximized",
       [](auto& d) { d.Key(Key::CtrlF10).Press(77, 0); }, "max"},
      {"its release restores", [](auto& d) { d.Key(Key::CtrlF10).Press(77, 0).Release(77, 0); },
       "first"},
  };
  const std::string first = ScreenAfter([](auto&) {});
  const std::string max = ScreenAfter([](auto& d) { d.Key(Key::CtrlF10); });
  const std::string min = ScreenAfter([](auto& d) { d.Key(Key::CtrlF9); });
  for (const Case& c : cases) {
    std::vector<std::string> trace;
    const std::string screen = ScreenAfter(c.script, &trace);
    EXPECT_EQ(screen, c.expect == "first" ? first : c.expect == "max" ? max : min) << c.name;
    // A cancelled gesture must not turn into a click on the form under the pointer either, which
    // would add "form click".
    EXPECT_EQ(trace, std::vector<std::string>{"load"}) << c.name;
  }
}

// The missing-file box at 14, 8: its control-menu box on columns 15 to 17
// of row 8, its menu's Close on row 15.
TEST(MouseRelease, TheMessageBoxsMenuFollowsTheSameRules) {
  struct Case {
    std::string name;
    Script script;
    // Two separate flags, because the menu can go while the box stays: both are false after
    // dragging away and letting go.
    bool menu_open;
    bool closed;
  };
  const Case cases[] = {
      {"its control-menu box opens the menu as the button goes down",
       [](auto& d) { d.Press(16, 8); }, true, false},
      {"the release there leaves it open", [](auto& d) { d.Press(16, 8).Release(16, 8); }, true,
       false},
      {"a press on Close closes nothing yet", [](auto& d) { d.Click(16, 8).Press(20, 15); }, true,
       false},
      {"its release there closes the box",
       [](auto& d) { d.Click(16, 8).Press(20, 15).Release(20, 15); }, false, true},
      {"press on the control-menu box, drag onto Close, release there",
       [](auto& d) { d.Press(16, 8).Drag(18, 12).Drag(20, 15).Release(20, 15); }, false, true},
      {"drag away and let go: the menu goes, the box stays",
       [](auto& d) { d.Press(16, 8).Drag(20, 15).Drag(60, 20).Release(60, 20); }, false, false},
      {"a press outside the menu closes it, not the box",
       [](auto& d) { d.Click(16, 8).Press(60, 20); }, false, false},
  };
  for (const Case& c : cases) {
    TestForm form = MainLikeForm();
    // This replaces the load procedure, so the box is up before the script's first action and
    // "load" never enters the trace.
    form.events[0].procedure = [] {
      MsgBox("BLONDES.fil not found. Must be in this directory");
      // Reached once MsgBox returns, so the entry proves that the box closed; in the other cases
      // the trace must stay empty to the end of the run.
      Trace().push_back("box closed");
    };
    ScriptedDisplay display;
    bool menu_open = false;
    c.script(display);
    // Queued after the case's script, so it looks at the screen the last mouse action left, while
    // the run is still going. The area is the Close row from border to border, 23 columns from 15
    // to 37.
    display.Then([&](const auto& d) {
      menu_open = Picture(d.screen(), {15, 15, 23, 1}) == "| Close       Ctrl+F4 |\n";
    });
    RunForm(form, display);
    EXPECT_EQ(menu_open, c.menu_open) << c.name;
    EXPECT_EQ(Trace(),
              c.closed ? std::vector<std::string>{"box closed"} : std::vector<std::string>{})
        << c.name;
  }
}

}  // namespace
}  // namespace forms::testing
