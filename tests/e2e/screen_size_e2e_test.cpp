// The terminal's size on a real terminal: a terminal too small for the
// screen says so and keeps running; on 24 rows the screen is 80 x 24, and it
// follows the terminal from 25 rows to 24 and back.
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

class ScreenSize : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write(kJokeFileName, JokeFile("40", jokes_)); }

  PtyTerminal& Start(int cols, int rows) {
    term_ = std::make_unique<PtyTerminal>(JestpaneOptions(dir_, cols, rows));
    return *term_;
  }

  bool FirstScreenShown() const {
    return FormShown(term_->screen()) && Text1Line(term_->screen()) == Field(first_.question);
  }

  // Whether the screen shows the notice for a terminal of cols x rows, and
  // nothing of the form.
  bool NoticeShown(int cols, int rows) const {
    const VirtualScreen& s = term_->screen();
    std::string all;
    for (int row = 0; row < s.rows(); ++row) all += s.Row(row) + " ";
    std::string size = std::to_string(cols) + " x " + std::to_string(rows) + ".";
    return all.find("Terminal too small: " + size) != std::string::npos &&
           all.find("80 x 24.") != std::string::npos && all.find("Gigglewhistleborne") == all.npos;
  }

  // The frame's corners at the screen's bottom row.
  bool BottomCorners(int row) const {
    const VirtualScreen& s = term_->screen();
    return s.cell(0, row).cp437 == 0xC0 && s.cell(79, row).cp437 == 0xD9;
  }

  ScratchDir dir_;
  std::vector<Joke> jokes_ = NumberedJokes(40);
  Joke first_ = PredictedJokes(jokes_, 1)[0];
  std::unique_ptr<PtyTerminal> term_;
};

TEST_F(ScreenSize, ATerminalTooSmallSaysSoUntilItIsLargeEnough) {
  PtyTerminal& t = Start(40, 10);
  ASSERT_TRUE(t.WaitUntil([&] { return NoticeShown(40, 10); })) << t.Dump();
  // Keys still work meanwhile, unseen: Enter shows the answer.
  t.Send(keys::kEnter);
  t.WaitQuiet();
  EXPECT_TRUE(NoticeShown(40, 10)) << t.Dump();
  // Each new size that is still too small is named.
  t.Resize(79, 30);
  ASSERT_TRUE(t.WaitUntil([&] { return NoticeShown(79, 30); })) << t.Dump();
  // The mouse cannot reach what is not shown: a click where Quit would be.
  t.Send(keys::Click(kCommand2ClickCol, kButtonRow));
  t.WaitQuiet();
  EXPECT_FALSE(t.ended()) << t.Dump();
  t.Resize(120, 23);
  ASSERT_TRUE(t.WaitUntil([&] { return NoticeShown(120, 23); })) << t.Dump();
  // Large enough: the whole picture, as the keys left it.
  t.Resize(80, 25);
  FormView answered{first_.question, first_.answer, "Another Joke"};
  ASSERT_TRUE(t.WaitUntil([&] {
    return GlyphPicture(t.screen()) == Normalized(FormGlyphs(answered));
  })) << t.Dump();
  EXPECT_EQ(ColourPicture(t.screen(), FormLegend()), Joined(FormColours()));
  // Small again, then the way out: cleared as ever.
  t.Resize(30, 5);
  ASSERT_TRUE(t.WaitUntil([&] { return NoticeShown(30, 5); })) << t.Dump();
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
  EXPECT_TRUE(Cleared(t.screen()));
  EXPECT_TRUE(Restored(t));
}

// The columns and rows in the tests below are the screen's own, pinned on
// purpose: a maximized frame fills the screen, its title centred on row 0,
// and the minimized box sits on the last three rows, whatever the form's
// description says.
TEST_F(ScreenSize, OnTwentyFourRowsMaximizeFillsThemAndTheIconSitsOnTheLast) {
  PtyTerminal& t = Start(80, 24);
  ASSERT_TRUE(t.WaitUntil([&] { return FirstScreenShown(); })) << t.Dump();
  t.Send(keys::kCtrlF10);
  ASSERT_TRUE(t.WaitUntil([&] { return BottomCorners(23); })) << t.Dump();
  EXPECT_EQ(t.screen().Text(26, 0, 24), "   Gigglewhistleborne   ");
  EXPECT_EQ(t.screen().cell(78, 22).colours,
            (Colours{9, 11}));  // client area to the last row but one
  t.Send(keys::kCtrlF9);
  ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Text(1, 22, 18) == "Gigglewhistleborne"; }))
      << t.Dump();
  EXPECT_EQ(t.screen().cell(0, 21).cp437, 0xDA);
  EXPECT_EQ(t.screen().cell(0, 23).cp437, 0xC0);
  EXPECT_EQ(t.screen().lines_scrolled_off(), 0);
  t.Send(keys::kCtrlF4);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
}

TEST_F(ScreenSize, OnTwentyFourRowsAReportWhileMaximizedKeepsTheTitleRow) {
  PtyTerminal& t = Start(80, 24);
  ASSERT_TRUE(t.WaitUntil([&] { return FirstScreenShown(); })) << t.Dump();
  t.Send(keys::kCtrlF10);
  ASSERT_TRUE(t.WaitUntil([&] { return BottomCorners(23); })) << t.Dump();
  dir_.Remove(kJokeFileName);
  t.Send("\r\r");  // the answer, then a pick that finds no file
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(255)) << t.Dump();
  // Over the form's lowest rows; its right border still shows after it.
  EXPECT_TRUE(IsReport(t.screen().Row(22).substr(0, 79), "File not found")) << t.Dump();
  EXPECT_EQ(t.screen().Text(26, 0, 24), "   Gigglewhistleborne   ");
  EXPECT_EQ(t.screen().lines_scrolled_off(), 0);
  EXPECT_TRUE(Restored(t));
}

// From 25 rows to 24 and back while maximized: the frame follows.
TEST_F(ScreenSize, AMaximizedFormFollowsTheTerminalFrom25To24RowsAndBack) {
  PtyTerminal& t = Start(80, 25);
  ASSERT_TRUE(t.WaitUntil([&] { return FirstScreenShown(); })) << t.Dump();
  t.Send(keys::kCtrlF10);
  ASSERT_TRUE(t.WaitUntil([&] { return BottomCorners(24); })) << t.Dump();
  t.Resize(80, 24);
  ASSERT_TRUE(t.WaitUntil([&] { return BottomCorners(23); })) << t.Dump();
  EXPECT_EQ(t.screen().Text(26, 0, 24), "   Gigglewhistleborne   ");
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitUntil([&] { return BottomCorners(24); })) << t.Dump();
  EXPECT_EQ(t.screen().cell(0, 23).cp437, 0xB3);
  // Restored, the form is where it was at first.
  t.Send(keys::kCtrlF5);
  FormView view{first_.question, std::string(kStartPrompt)};
  EXPECT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == Normalized(FormGlyphs(view)); }))
      << t.Dump();
}

}  // namespace
}  // namespace e2e
