// The procedures' operations on captions and texts.
#include <gtest/gtest.h>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

TEST(Operations, CaptionReadsBackExactlyAsSet) {
  TestForm form = MainLikeForm();
  // Entry 2 of MainLikeForm's events is Command1's click, which the Enter below sets off;
  // reordering that list would break these tests.
  form.events[2].procedure = [] {
    // Outer spaces, an empty caption and ampersands must all come back as they were given, neither
    // trimmed nor reduced.
    for (std::string_view caption : {"Another Joke", " another joke ", "", "A&&B&c"}) {
      SetCaption(Command1, caption);
      Trace().push_back(GetCaption(Command1));
    }
    // A caption keeps at most 255 characters: 300 go in, 255 are read back.
    SetCaption(Command1, std::string(300, 'x'));
    Trace().push_back(std::to_string(GetCaption(Command1).size()));
  };
  ScriptedDisplay display;
  display.Key(Key::Enter);
  RunForm(form, display);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"load", "Another Joke", " another joke ", "",
                                               "A&&B&c", "255"}));
}

TEST(Operations, EveryChangeIsOnTheScreenBeforeTheCallReturns) {
  TestForm form = MainLikeForm();
  // The pictures are taken inside the procedure, since after the run a late repaint would look the
  // same. Each area is as wide as its new text, 25 and 12 columns.
  form.events[2].procedure = [] {
    SetText(Text2, "To get to the other side.");
    Trace().push_back(Picture(CurrentDisplay()->screen(), {3, 10, 25, 1}));
    SetCaption(Command1, "Another Joke");
    Trace().push_back(Picture(CurrentDisplay()->screen(), {10, 15, 12, 1}));
  };
  ScriptedDisplay display;
  display.Key(Key::Enter);
  RunForm(form, display);
  EXPECT_EQ(Trace(),
            (std::vector<std::string>{"load", "To get to the other side.\n", "Another Joke\n"}));
}

TEST(Operations, NothingIsDrawnWhileTheFormIsHidden) {
  TestForm form = MainLikeForm();
  // The load procedure runs before the form is shown, so both changes must leave the display
  // without a single presented screen.
  form.events[0].procedure = [] {
    SetText(Text2, "x");
    SetCaption(Command1, "y");
    Trace().push_back(CurrentDisplay()->presented() ? "drawn" : "not drawn");
  };
  ScriptedDisplay display;
  RunForm(form, display);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"not drawn"}));
}

TEST(Operations, DifferentTextPutsTheInsertionPointAtItsStartEqualTextChangesNothing) {
  TestForm form = MainLikeForm();
  form.events[2].procedure = [] { SetText(Text2, "typed"); };  // Command1's click
  // Must match the text set at load character for character, or this becomes the different-text
  // case.
  form.events[3].procedure = [] { SetText(Text2, "    ...press the 'ANSWER' key ....."); };
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    int cursor_col;
  };
  // Text2's first inside column is screen column 3.
  const Case cases[] = {
      {"End in Text2", [](auto& d) { d.Click(20, 10).Key(Key::End); }, 3 + 35},
      {"then the same text again",
       [](auto& d) { d.Click(20, 10).Key(Key::End).Click(40, 15).Key(Key::BackTab); }, 3 + 35},
      {"then a different text",
       [](auto& d) { d.Click(20, 10).Key(Key::End).Click(12, 15).Key(Key::Tab).Key(Key::Tab); }, 3},
  };
  for (const Case& c : cases) {
    ScriptedDisplay display;
    c.script(display);
    RunForm(form, display);
    // A visible cursor shows that the focus is back in Text2. The scripts return there by keys
    // because a click would itself move the insertion point.
    EXPECT_TRUE(display.cursor().visible) << c.name;
    EXPECT_EQ(display.cursor().at, (Point{c.cursor_col, 10})) << c.name;
  }
}

}  // namespace
}  // namespace forms::testing
