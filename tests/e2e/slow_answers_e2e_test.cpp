// The terminal's answers over a slow link: the harness plays the terminal's
// part and writes each answer in two parts 200 ms apart, after the user has
// put the focus in a text box. Nothing of them is typed, and each still
// counts.
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

// The link's delay between the two parts of an answer.
constexpr Duration kLinkDelay{200};

class SlowAnswers : public ::testing::Test {
 protected:
  // The program in a terminal that answers nothing by itself, with the
  // focus put in the question box.
  PtyTerminal& Start(std::string term, std::vector<Joke> jokes) {
    first_ = PredictedJokes(jokes, 1)[0];
    dir_.Write(kJokeFileName, JokeFile("40", jokes));
    LaunchOptions options = JestpaneOptions(dir_);
    options.term = std::move(term);
    options.quirks.answers = false;
    term_ = std::make_unique<PtyTerminal>(options);
    EXPECT_TRUE(term_->WaitUntil([&] { return FormShown(term_->screen()); })) << term_->Dump();
    term_->Send(keys::kTab);
    EXPECT_TRUE(term_->WaitUntil([&] { return FocusOf(term_->screen()) == Focus::Text1; }))
        << term_->Dump();
    return *term_;
  }

  void Answer(std::string_view head, std::string_view tail) {
    term_->Send(head);
    term_->WaitQuiet(kLinkDelay);
    term_->Send(tail);
  }

  ScratchDir dir_;
  Joke first_;
  std::unique_ptr<PtyTerminal> term_;
};

// GNU screen 4's answer to what it is: the mouse goes off, the box keeps its text.
TEST_F(SlowAnswers, GnuScreensAnswerSwitchesTheMouseOffAndTypesNothing) {
  PtyTerminal& t = Start("screen", NumberedJokes(40));
  ASSERT_NE(t.screen().mouse_mode(), 0);
  Answer("\033[>83;", "40900;0c");
  EXPECT_TRUE(t.WaitUntil([&] { return t.screen().mouse_mode() == 0; }, Duration{5000}))
      << t.Dump();
  t.WaitQuiet();
  EXPECT_EQ(Text1Line(t.screen()), Field(first_.question));
  EXPECT_EQ(FocusOf(t.screen()), Focus::Text1);
}

// The cursor's place after the probe's repeat of a blank: the repeat is
// proven, and a later frame repeats a run of x.
TEST_F(SlowAnswers, ACursorReportInTwoPartsProvesTheRepeat) {
  std::vector<Joke> jokes = NumberedJokes(40);
  for (Joke& joke : jokes) joke.answer = "xxxxxxxxxxxxxxxxxxxx";
  PtyTerminal& t = Start("xterm-256color", jokes);
  Answer("\033[2;", "3R");
  t.WaitQuiet();
  EXPECT_EQ(Text1Line(t.screen()), Field(first_.question));
  const std::size_t before = t.screen().log().size();
  t.Send(std::string(keys::kBackTab) + std::string(keys::kEnter));
  ASSERT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(first_.answer); }))
      << t.Dump();
  EXPECT_NE(t.screen().log().find("x\033[19b", before), std::string::npos);
}

}  // namespace
}  // namespace e2e
