// Start-up and the main form on a real terminal: the first screen, the focus,
// the ways out, the keys that do nothing, and a 24-row terminal.
#include <algorithm>
#include <memory>
#include <optional>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

// Each test runs the program in its own emulated terminal, sends it keys or clicks, and compares
// the resulting screen with pictures worked out beforehand from the same jokes. The fixture writes
// the joke file before the test body. Start then launches the program and waits for its first
// screen, so it must come before FirstScreenShown or FocusAfter, which both read term_. Two tests
// build their own terminal instead, because the form never appears in them.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write(kJokeFileName, JokeFile("40", jokes_)); }

  // Starts the program and waits for its first screen.
  PtyTerminal& Start(int cols = 80, int rows = 25) {
    // A second call replaces the terminal and destroys the one before, so a reference from an
    // earlier call must not be used afterwards.
    term_ = std::make_unique<PtyTerminal>(JestpaneOptions(dir_, cols, rows));
    // An ASSERT cannot stand in a function that returns a value, so a first screen that never
    // comes is recorded as a failure and the test goes on.
    EXPECT_TRUE(term_->WaitUntil([&] { return FirstScreenShown(); })) << term_->Dump();
    return *term_;
  }

  bool FirstScreenShown() const {
    const VirtualScreen& s = term_->screen();
    // Both text boxes are compared too, so the wait does not end on a form that still lacks its
    // joke or its prompt.
    return FormShown(s) && Text2Line(s) == Field(kStartPrompt) &&
           Text1Line(s) == Field(first_.question);
  }

  // Sends a key and waits until the focus is where it should be.
  ::testing::AssertionResult FocusAfter(std::string_view key, Focus expected) {
    // The expected focus must differ from the present one. Otherwise the condition already holds
    // before the key is handled, and the wait proves nothing.
    term_->Send(key);
    if (term_->WaitUntil([&] { return FocusOf(term_->screen()) == expected; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the focus went to " << FocusOf(term_->screen()) << ", not " << expected << "\n"
           << term_->Dump();
  }

  // Declared before term_ and so destroyed after it: the directory outlives the terminal that was
  // started in it.
  ScratchDir dir_;
  std::vector<Joke> jokes_ = NumberedJokes(40);
  // Initialised from jokes_, so it has to stay declared below it.
  Joke first_ = PredictedJokes(jokes_, 1)[0];
  std::unique_ptr<PtyTerminal> term_;
};

TEST_F(Startup, FirstScreenShowsTheFormOverTheDesktop) {
  PtyTerminal& t = Start();
  FormView view{first_.question, std::string(kStartPrompt)};
  EXPECT_EQ(GlyphPicture(t.screen()), Normalized(FormGlyphs(view)));
  EXPECT_EQ(ColourPicture(t.screen(), FormLegend()), Joined(FormColours()));
  EXPECT_EQ(t.screen().cursor(), (TerminalCursor{0, kParkedRow, false}));
  EXPECT_EQ(FocusOf(t.screen()), Focus::Command1);
  // The texts of the form description are replaced before the form is shown.
  EXPECT_EQ(t.screen().log().find("Text1"), std::string::npos);
  // The log keeps the bytes fed to the terminal rather than the picture, so even a text drawn and
  // painted over at once would be found.
  EXPECT_EQ(t.screen().log().find("Text2"), std::string::npos);
  EXPECT_EQ(t.screen().title_changes(), 0);
  EXPECT_FALSE(t.screen().alt_screen_used());
}

TEST_F(Startup, EndsWithAClearedScreenByQuitAndByClose) {
  struct Case {
    std::string_view name;
    std::string input;
  };
  // The focus starts on Command1. Three Tabs pass Text1 and Text2 and reach Command2, which Enter
  // then presses; one Shift+Tab gets there the other way round. Each input goes out in one piece,
  // so the program also has to handle keys that are already waiting behind others.
  const Case cases[] = {
      {"Tab to Quit, Enter", "\t\t\t\r"},
      {"Shift+Tab to Quit, Space", std::string(keys::kBackTab) + " "},
      {"a click on Quit", keys::Click(kCommand2ClickCol, kButtonRow)},
      {"a click on Quit with the answer shown", "\r" + keys::Click(kCommand2ClickCol, kButtonRow)},
      {"Ctrl+F4", std::string(keys::kCtrlF4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyTerminal& t = Start();
    t.Send(c.input);
    // The exit comes first, since only then is the screen final and the terminal's state ready to
    // be checked.
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
    EXPECT_TRUE(Cleared(t.screen()));
    EXPECT_TRUE(Restored(t));
  }
}

TEST_F(Startup, TabShiftTabAndTheArrowsMoveTheFocus) {
  Start();
  struct Step {
    std::string_view key;
    Focus focus;
  };
  // The ring is Command1, Text1, Text2, Command2. On a button, Right and Down go forward, Left and
  // Up go back. After Right or Down has led to Text1, Shift+Tab makes the way back, because an
  // arrow would stay inside the box.
  const Step steps[] = {
      {keys::kTab, Focus::Text1},        {keys::kTab, Focus::Text2},
      {keys::kTab, Focus::Command2},     {keys::kTab, Focus::Command1},
      {keys::kBackTab, Focus::Command2}, {keys::kBackTab, Focus::Text2},
      {keys::kBackTab, Focus::Text1},    {keys::kBackTab, Focus::Command1},
      {keys::kRight, Focus::Text1},      {keys::kBackTab, Focus::Command1},
      {keys::kDown, Focus::Text1},       {keys::kBackTab, Focus::Command1},
      {keys::kLeft, Focus::Command2},    {keys::kRight, Focus::Command1},
      {keys::kUp, Focus::Command2},      {keys::kDown, Focus::Command1},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    // Stops at the first wrong step, as the later ones would start from the wrong control.
    ASSERT_TRUE(FocusAfter(steps[i].key, steps[i].focus));
  }
  // In a text box the arrows move the insertion point, not the focus.
  ASSERT_TRUE(FocusAfter(keys::kTab, Focus::Text1));
  int col = term_->screen().cursor().col;
  term_->Send(keys::kRight);
  EXPECT_TRUE(term_->WaitUntil([&] { return term_->screen().cursor().col == col + 1; }))
      << term_->Dump();
  EXPECT_EQ(FocusOf(term_->screen()), Focus::Text1);
}

TEST_F(Startup, EscAltF4AndEnterInATextBoxLeaveTheFormAsItIs) {
  PtyTerminal& t = Start();
  std::string before = GlyphPicture(t.screen());
  t.Send(keys::kEsc);
  t.WaitQuiet(Duration{300});  // a lone Esc counts once nothing follows it
  t.Send(keys::kAltF4);
  // Neither key before this one has an effect to wait for. Reaching Text1 shows that they were
  // handled and that the focus was still on Command1.
  ASSERT_TRUE(FocusAfter(keys::kTab, Focus::Text1));
  // Enter has no visible effect here either, so the Tab to Text2 that follows marks the point
  // where it has been handled.
  t.Send(keys::kEnter);
  ASSERT_TRUE(FocusAfter(keys::kTab, Focus::Text2));
  EXPECT_FALSE(t.ended()) << t.Dump();
  EXPECT_EQ(Text1Line(t.screen()), Field(first_.question));
  EXPECT_EQ(Text2Line(t.screen()), Field(kStartPrompt));
  EXPECT_EQ(Command1Face(t.screen()), "   Answer   ");
  // Back on Command1, the picture is the first one again.
  ASSERT_TRUE(FocusAfter(keys::kTab, Focus::Command2));
  ASSERT_TRUE(FocusAfter(keys::kTab, Focus::Command1));
  EXPECT_EQ(GlyphPicture(t.screen()), before);
}

TEST_F(Startup, ClicksOnTheFormAndTheLabelChangeNothing) {
  PtyTerminal& t = Start();
  // The focus is moved off its starting place first, so that a later click that shifts it would
  // show.
  t.Send(keys::Click(kText2ClickCol, kText2Row));
  ASSERT_TRUE(t.WaitUntil([&] { return FocusOf(t.screen()) == Focus::Text2; })) << t.Dump();
  t.Send(keys::Click(test_support::MiddleColumn(Label1), test_support::PlaceOf(Label1).row));
  // The form's client area, between Text2 and the buttons.
  t.Send(keys::Click(test_support::MiddleColumn(Text2), test_support::PlaceOf(Text2).bottom() + 1));
  // The label took no focus: Tab from Text2 reaches Command2.
  ASSERT_TRUE(FocusAfter(keys::kTab, Focus::Command2));
  EXPECT_EQ(Text1Line(t.screen()), Field(first_.question));
  EXPECT_EQ(Text2Line(t.screen()), Field(kStartPrompt));
  EXPECT_EQ(Command1Face(t.screen()), "   Answer   ");
}

TEST_F(Startup, WorksOnA24RowTerminal) {
  PtyTerminal& t = Start(80, 24);
  std::vector<std::u32string> glyphs = FormGlyphs({first_.question, std::string(kStartPrompt)});
  // The expected pictures have 25 rows; a 24-row terminal shows the same form without the last
  // one.
  glyphs.pop_back();
  std::vector<std::string> colours = FormColours();
  colours.pop_back();
  EXPECT_EQ(GlyphPicture(t.screen()), Normalized(glyphs));
  EXPECT_EQ(ColourPicture(t.screen(), FormLegend()), Joined(colours));
  // Drawing a 25th row would have scrolled the top line away.
  EXPECT_EQ(t.screen().lines_scrolled_off(), 0);
  t.Send(keys::kEnter);
  EXPECT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(first_.answer); }))
      << t.Dump();
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
  EXPECT_TRUE(Cleared(t.screen()));
}

TEST_F(Startup, ShowsTheMissingFileBoxOnA24RowTerminal) {
  dir_.Remove(kJokeFileName);
  // Start is not used, since it waits for the form and here only the message box appears.
  PtyTerminal t(JestpaneOptions(dir_, 80, 24));
  const std::string text = "BLONDES.fil not found. Must be in this directory";
  std::string expected = Normalized(MessageBoxGlyphs(text, 24));
  ASSERT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == expected; }))
      << GlyphPicture(t.screen());
  EXPECT_EQ(ColourPicture(t.screen(), FormLegend()), Joined(MessageBoxColours(text, 24)));
  t.Send(keys::kEnter);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
  EXPECT_TRUE(Restored(t));
}

TEST_F(Startup, RedrawsEverythingWhenTheTerminalChangesSize) {
  PtyTerminal& t = Start();
  std::vector<std::u32string> form = FormGlyphs({first_.question, std::string(kStartPrompt)});
  struct Case {
    int cols, rows;
  };
  for (Case c : {Case{100, 30}, Case{80, 24}, Case{80, 25}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    // The screen at the top left, the rest blank; on 24 rows, the form as it
    // was on the 24-row screen.
    std::vector<std::u32string> expected(static_cast<std::size_t>(c.rows),
                                         std::u32string(static_cast<std::size_t>(c.cols), U' '));
    // At 100 x 30 this copies rows 0 to 24 and columns 0 to 79, leaving 20 columns and 5 rows
    // blank. At 80 x 24 it copies the first 24 rows.
    for (int row = 0; row < std::min(c.rows, 25); ++row)
      for (int col = 0; col < std::min(c.cols, 80); ++col) expected[row][col] = form[row][col];
    // What the terminal showed is gone with the resize; only a redraw brings it back.
    t.screen().FeedFromElsewhere("\033[0m\033[2J");
    // The resize comes after the clearing; the other way round, the clearing could wipe out the
    // redraw.
    t.Resize(c.cols, c.rows);
    EXPECT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == Normalized(expected); }))
        << t.Dump();
  }
  t.Send(keys::kEnter);
  EXPECT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(first_.answer); }))
      << t.Dump();
}

TEST_F(Startup, RefusesATerminalThatCannotAddressTheCursorTouchingNothing) {
  for (std::string_view term : {"dumb", "no-such-terminal", ""}) {
    SCOPED_TRACE(term.empty() ? "TERM unset" : "TERM=" + std::string(term));
    LaunchOptions options = JestpaneOptions(dir_);
    options.term = term;
    // The preamble takes row 0, as a typed command would, so the program's message is expected on
    // row 1 and row 2 must stay blank.
    options.preamble = "$ jestpane\r\n";
    PtyTerminal t(options);
    std::optional<ExitStatus> status = t.WaitExit();
    // The status is dereferenced below, so a program that has not ended must stop the test here.
    ASSERT_TRUE(status.has_value()) << t.Dump();
    EXPECT_FALSE(status->signaled) << *status;
    EXPECT_NE(status->value, 0);
    // One line on standard error, and nothing sent to the terminal but that.
    EXPECT_TRUE(t.screen().Row(1).starts_with("jestpane: ")) << t.Dump();
    EXPECT_EQ(t.screen().Row(2), std::string(80, ' ')) << t.Dump();
    // Searching the log also catches escape sequences that leave no trace in the picture.
    EXPECT_EQ(t.screen().log().find('\033'), std::string::npos);
    EXPECT_TRUE(Restored(t));
  }
}

}  // namespace
}  // namespace e2e
