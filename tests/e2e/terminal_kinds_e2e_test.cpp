// The descriptions of terminals people use: the 16 colours in a stock xterm
// whose description says 8, the fallback outside the xterm family, and the
// cursor on terminals that cannot hide it.
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

class TerminalKinds : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write(kJokeFileName, JokeFile("40", jokes_)); }

  PtyTerminal& Start(std::string term, std::vector<std::string> env = {}) {
    LaunchOptions options = JestpaneOptions(dir_);
    options.term = std::move(term);
    options.extra_env = std::move(env);
    term_ = std::make_unique<PtyTerminal>(options);
    EXPECT_TRUE(term_->WaitUntil([&] {
      return FormShown(term_->screen()) && Text1Line(term_->screen()) == Field(first_.question) &&
             Text2Line(term_->screen()) == Field(kStartPrompt);
    })) << term_->Dump();
    return *term_;
  }

  ScratchDir dir_;
  std::vector<Joke> jokes_ = NumberedJokes(40);
  Joke first_ = PredictedJokes(jokes_, 1)[0];
  std::unique_ptr<PtyTerminal> term_;
};

// Debian's xterm description, a stock xterm's TERM, says 8 colours; the
// terminal draws 16, and so does every other member of the family.
TEST_F(TerminalKinds, TheXtermFamilyGetsTheSixteenColours) {
  struct Case {
    std::string term;
    std::vector<std::string> env;
  };
  const Case cases[] = {
      {"xterm", {}}, {"screen", {}}, {"tmux", {}}, {"st", {}}, {"linux", {"COLORTERM=truecolor"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("TERM=" + c.term + (c.env.empty() ? "" : " " + c.env.front()));
    PtyTerminal& t = Start(c.term, c.env);
    EXPECT_EQ(ColourPicture(t.screen(), FormLegend()), Joined(FormColours()));
    EXPECT_EQ(t.screen().cell(kTitleCol, kTitleRow).colours, (Colours{15, 0}));  // the white title
  }
}

// The Linux console's description outside the family keeps 8 colours:
// bright backgrounds as their dark partners, bright text bold.
TEST_F(TerminalKinds, OutsideTheFamilyEightColoursStayEight) {
  PtyTerminal& t = Start("linux");
  // The client area, above Text1: on cyan; Text1: on brown.
  EXPECT_EQ(t.screen().cell(kTextCol, kText1Row - 2).colours, (Colours{1, 3}));
  EXPECT_EQ(t.screen().cell(kTextCol, kText1Row).colours.bg, 6);
  EXPECT_NE(ColourPicture(t.screen(), FormLegend()), Joined(FormColours()));
}

// vt100 and xterm-mono cannot hide the cursor: it rests on the focused
// control, and a failure report still stands on its own line below the form.
TEST_F(TerminalKinds, ACursorThatCannotBeHiddenRestsOnTheFocus) {
  for (std::string term : {"vt100", "xterm-mono"}) {
    SCOPED_TRACE("TERM=" + term);
    PtyTerminal& t = Start(term);
    EXPECT_EQ(t.screen().cursor(),
              (TerminalCursor{test_support::PlaceOf(Command1).col, kButtonRow, true}));  // its mark
    t.Send(keys::kTab);
    EXPECT_TRUE(t.WaitUntil([&] {
      return t.screen().cursor() == TerminalCursor{kTextCol, kText1Row};
    })) << t.Dump();
    t.Send(std::string(keys::kTab) + std::string(keys::kTab));
    EXPECT_TRUE(t.WaitUntil([&] {
      return t.screen().cursor() ==
             TerminalCursor{test_support::PlaceOf(Command2).col, kButtonRow};  // its mark
    })) << t.Dump();
    dir_.Remove(kJokeFileName);
    t.Send(std::string(keys::kTab) + "\r\r");  // back on Command1: the answer, then no file
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(255)) << t.Dump();
    EXPECT_TRUE(IsReport(t.screen().Row(kParkedRow + 1), "File not found")) << t.Dump();
    EXPECT_EQ(Text2Line(t.screen()), Field(kNewJokePrompt));  // the picture stays
    dir_.Write(kJokeFileName, JokeFile("40", jokes_));
  }
}

}  // namespace
}  // namespace e2e
