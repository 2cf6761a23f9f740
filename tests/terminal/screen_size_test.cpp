// How the screen fits the terminal: its rows, and the notice of a terminal
// too small for it.
#include "forms/terminal/screen_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_terminal.h"

namespace {

using namespace forms::terminal;

TEST(ScreenSize, RowsAndTheLeastTerminal) {
  EXPECT_EQ(ScreenRowsFor(25), 25);
  EXPECT_EQ(ScreenRowsFor(60), 25);
  EXPECT_EQ(ScreenRowsFor(24), 24);
  EXPECT_EQ(ScreenRowsFor(10), 24);
  EXPECT_FALSE(TooSmall(80, 24));
  EXPECT_TRUE(TooSmall(79, 24));
  EXPECT_TRUE(TooSmall(80, 23));
  EXPECT_FALSE(TooSmall(200, 60));
}

// Broken at blanks to leave the last column free, a size never broken, no
// more lines than rows.
TEST(ScreenSize, NoticeLinesFitTheTerminal) {
  using Lines = std::vector<std::string>;
  struct Case {
    int columns, rows;
    Lines lines;
  };
  const Case cases[] = {
      {79, 30, {"Terminal too small: 79 x 30. Make it at least 80 x 24."}},
      {40, 10, {"Terminal too small: 40 x 10. Make it at", "least 80 x 24."}},
      {20, 10, {"Terminal too small:", "20 x 10. Make it at", "least 80 x 24."}},
      {20, 2, {"Terminal too small:", "20 x 2. Make it at"}},
      {6, 3, {"Termi", "too", "small"}},  // a word longer than a line is cut
      {1, 5, {}},
  };
  for (const Case& c : cases) {
    const Lines lines = SizeNoticeLines(c.columns, c.rows);
    EXPECT_EQ(lines, c.lines) << c.columns << " x " << c.rows;
  }
}

// The notice on a terminal: centred, nothing scrolled or written past the edge.
TEST(ScreenSize, NoticeShowsCentredOnTheTerminal) {
  forms::terminal::testing::FakeTerminal term(40, 10, true, false);
  term.Play(SizeNotice(forms::terminal::testing::XtermCapabilities(), 40, 10));
  EXPECT_TRUE(term.slips().empty()) << term.slips().front();
  EXPECT_FALSE(term.cursor_visible());
  std::u32string row4, row5;
  for (int col = 0; col < 40; ++col) {
    row4 += term.at(col, 4).ch;
    row5 += term.at(col, 5).ch;
  }
  EXPECT_EQ(row4, U"Terminal too small: 40 x 10. Make it at ");
  EXPECT_EQ(row5, U"             least 80 x 24.             ");
}

}  // namespace
