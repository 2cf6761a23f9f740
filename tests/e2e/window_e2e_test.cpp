// The runtime's window commands and typing on a real terminal: dragging the
// title row, maximize and restore by keys, the window menu's Close by mouse,
// sizing by keys up to the screen's edges, and typing into a text box.
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write(kJokeFileName, JokeFile("40", jokes_));
    term_ = std::make_unique<PtyTerminal>(JestpaneOptions(dir_));
    ASSERT_TRUE(term_->WaitUntil([&] {
      return FormShown(screen()) && Text1Line(screen()) == Field(first_.question) &&
             Text2Line(screen()) == Field(kStartPrompt);
    })) << term_->Dump();
  }

  const VirtualScreen& screen() const { return term_->screen(); }
  PtyTerminal& term() { return *term_; }

  ScratchDir dir_;
  std::vector<Joke> jokes_ = NumberedJokes(40);
  Joke first_ = PredictedJokes(jokes_, 1)[0];
  std::unique_ptr<PtyTerminal> term_;
};

TEST_F(Window, DraggingTheTitleRowMovesTheFormWithItsControls) {
  const forms::Point title{kTitleCol, kTitleRow};
  term().Send(keys::Press(title.col, title.row) + keys::Drag(title.col + 1, title.row) +
              keys::Drag(title.col + 2, title.row + 1) +
              keys::Release(title.col + 2, title.row + 1));
  ASSERT_TRUE(term().WaitUntil([&] { return FormShown(screen(), 2, 1); })) << term().Dump();
  FormView view{first_.question, std::string(kStartPrompt)};
  term().WaitQuiet();
  EXPECT_EQ(GlyphPicture(screen()), Normalized(MovedGlyphs(FormGlyphs(view), 2, 1)));
  EXPECT_EQ(ColourPicture(screen(), FormLegend()), Joined(MovedColours(FormColours(), 2, 1)));
  EXPECT_EQ(screen().cursor(), (TerminalCursor{0, kParkedRow + 1, false}));
  // The cycle goes on in the moved form.
  term().Send(keys::kEnter);
  EXPECT_TRUE(term().WaitUntil([&] { return Text2Line(screen(), 2, 1) == Field(first_.answer); }))
      << term().Dump();
}

TEST_F(Window, MaximizeAndRestoreByKeys) {
  std::string first_picture = GlyphPicture(screen());
  std::string first_colours = ColourPicture(screen(), FormLegend());
  term().Send(keys::kCtrlF10);
  // The form fills the screen; a restore box stands in for the maximize box.
  // The frame's look (its corners, boxes and centred title) is pinned here on
  // purpose, in the screen's own columns; the controls follow the description.
  const forms::Rect whole = forms::Grid::kWhole;
  ASSERT_TRUE(term().WaitUntil([&] {
    return screen().Text(0, 0, 4) == "\xDA[\xF0]" &&
           screen().Text(whole.right() - 6, 0, 7) == "[\x19][\x12]\xBF" &&
           screen().cell(0, whole.bottom()).cp437 == 0xC0 &&
           screen().cell(whole.right(), whole.bottom()).cp437 == 0xD9;
  })) << term().Dump();
  EXPECT_EQ(screen().Text(26, 0, 24), "   Gigglewhistleborne   ");
  const forms::Rect text1 = test_support::InsideOf(Text1, whole);
  const forms::Rect text2 = test_support::InsideOf(Text2, whole);
  const forms::Rect command1 = test_support::PlaceOf(Command1, whole);
  EXPECT_EQ(screen().Text(text1.col, text1.row, text1.width), Field(first_.question));
  EXPECT_EQ(screen().Text(text2.col, text2.row, text2.width), Field(kStartPrompt));
  const forms::Point mark = command1.middle_left();  // Command1, focused
  EXPECT_EQ(screen().cell(mark.col, mark.row).cp437, 0x10);
  EXPECT_EQ(screen().cell(command1.right(), mark.row).cp437, 0x11);
  // The client area where the desktop was.
  EXPECT_EQ(screen().cell(whole.right() - 1, whole.bottom() - 1).colours, (Colours{9, 11}));
  term().Send(keys::kCtrlF5);
  ASSERT_TRUE(term().WaitUntil([&] { return GlyphPicture(screen()) == first_picture; }))
      << term().Dump();
  EXPECT_EQ(ColourPicture(screen(), FormLegend()), first_colours);
  EXPECT_EQ(screen().cursor(), (TerminalCursor{0, kParkedRow, false}));
}

// The menu opens as the button goes down on the control-menu box and stays
// open when it comes up there; its Close acts only when the button comes up
// over it, and the release is the program's, not the shell's.
TEST_F(Window, TheWindowMenusCloseByMouseEndsWithAClearedScreen) {
  const forms::Point menu_box = test_support::ControlMenuBox();
  term().Send(keys::Press(menu_box.col, menu_box.row));
  ASSERT_TRUE(term().WaitUntil([&] { return RowWith(screen(), "Close") >= 0; })) << term().Dump();
  term().Send(keys::Release(menu_box.col, menu_box.row));
  // The menu lists the window commands in order, Close last with its key.
  int row = RowWith(screen(), "Restore");
  ASSERT_GE(row, 0) << term().Dump();
  const char* items[] = {"Restore", "Move", "Size", "Minimize", "Maximize", "Close"};
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(screen().Row(row + i).find(items[i]), std::string::npos) << term().Dump();
  EXPECT_NE(screen().Row(row + 5).find("Ctrl+F4"), std::string::npos) << term().Dump();
  int restore = static_cast<int>(screen().Row(row).find("estore"));  // not offered: greyed
  EXPECT_EQ(screen().cell(restore, row).colours, (Colours{8, 7}));
  int close = static_cast<int>(screen().Row(row + 5).find("Close"));
  // Pressed, Close is lit (white on black) and nothing ends yet.
  term().Send(keys::Press(close + 2, row + 5));
  ASSERT_TRUE(term().WaitUntil([&] {
    return screen().cell(close + 2, row + 5).colours == Colours{15, 0};
  })) << term().Dump();
  EXPECT_FALSE(term().ended()) << term().Dump();
  term().Send(keys::Release(close + 2, row + 5));
  EXPECT_EQ(term().WaitExit(), ExitStatus::Exited(0)) << term().Dump();
  EXPECT_TRUE(Cleared(screen()));
  EXPECT_TRUE(Restored(term()));
}

// Size by keys takes the bottom-right corner no further than the screen's
// last column and row, on 25 rows and on 24, as a drag of the corner does.
TEST(WindowSize, ByKeysTheCornerStopsAtTheScreensEdges) {
  for (int rows : {25, 24}) {
    SCOPED_TRACE(rows);
    ScratchDir dir;
    dir.Write(kJokeFileName, JokeFile("40", NumberedJokes(40)));
    PtyTerminal term(JestpaneOptions(dir, 80, rows));
    const VirtualScreen& screen = term.screen();
    ASSERT_TRUE(term.WaitUntil([&] { return FormShown(screen); })) << term.Dump();
    std::string keys(keys::kCtrlF8);
    for (int i = 0; i < 20; ++i) keys += keys::kRight;
    for (int i = 0; i < 10; ++i) keys += keys::kDown;
    term.Send(keys + std::string(keys::kEnter));
    const forms::Rect form = test_support::PlaceOf(JestpaneForm);
    ASSERT_TRUE(term.WaitUntil([&] {
      return screen.cell(79, rows - 1).cp437 == 0xD9 &&
             screen.cell(form.col, rows - 1).cp437 == 0xC0;
    })) << term.Dump();
    term.WaitQuiet();
    EXPECT_EQ(screen.cell(form.col, form.row).cp437, 0xDA) << term.Dump();  // its top left stays
    EXPECT_EQ(screen.cell(79, form.row).cp437, 0xBF) << term.Dump();
    // The window still works: Enter on the focused Answer shows the answer.
    term.Send(keys::kEnter);
    EXPECT_TRUE(term.WaitUntil([&] { return Command1Face(screen) == "Another Joke"; }))
        << term.Dump();
  }
}

TEST_F(Window, TypingIntoText2ShowsUntilTheAnswerOverwritesIt) {
  term().Send(keys::Click(kText2ClickCol, kText2Row));
  // The click puts the insertion point under the pointer, and the cursor there.
  ASSERT_TRUE(term().WaitUntil([&] {
    return screen().cursor() == TerminalCursor{kText2ClickCol, kText2Row, true};
  })) << term().Dump();
  term().Send("XYZ");
  std::string typed(kStartPrompt);
  typed.insert(kText2ClickCol - kTextCol, "XYZ");
  EXPECT_TRUE(term().WaitUntil([&] { return Text2Line(screen()) == Field(typed); }))
      << term().Dump();
  EXPECT_EQ(screen().cursor(), (TerminalCursor{kText2ClickCol + 3, kText2Row, true}));
  term().Send(keys::Click(kCommand1ClickCol, kButtonRow));
  // Each change is drawn as it is made: the answer, then the new caption.
  EXPECT_TRUE(term().WaitUntil([&] {
    return Text2Line(screen()) == Field(first_.answer) && Command1Face(screen()) == "Another Joke";
  })) << term().Dump();
  EXPECT_FALSE(screen().cursor().visible);
}

}  // namespace
}  // namespace e2e
