// The renderer: exact bytes for small changes, and frames played on a fake terminal.
#include "forms/terminal/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fake_terminal.h"
#include "forms/terminal/cp437.h"

namespace {

using forms::Cell;
using forms::Cursor;
using forms::Grid;
using forms::MakeAttr;
using forms::Point;
using namespace forms::terminal;
using forms::terminal::testing::FakeTerminal;
using forms::terminal::testing::PlainCapabilities;
using forms::terminal::testing::XtermCapabilities;

const Cursor kParked{Point{0, 24}, false};

// Control bytes made visible, so that a failing comparison can be read.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b == 0x1B)
      out += "\\e";
    else if (b < 0x20 || b == 0x7F)
      out += "\\x" + std::to_string(b);
    else
      out += static_cast<char>(b);
  }
  return out;
}

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Visible(actual), Visible(expected))

// A grid with something in every cell: all 256 bytes over changing attributes.
Grid Busy(int rows = Grid::kRows) {
  Grid grid(rows);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < Grid::kColumns; ++col)
      grid.at(col, row) = Cell{static_cast<std::uint8_t>(row * 80 + col),
                               static_cast<forms::Attr>((row * 7 + col / 9) * 37)};
  return grid;
}

// Every cell of the grid that fits the terminal shows its glyph in its pen;
// the rest of the terminal is blank in the default pen.
void ExpectShows(const FakeTerminal& term, const Grid& grid, int columns, int rows,
                 ColourDepth depth, bool skip_bottom_right = false) {
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      if (skip_bottom_right && col == columns - 1 && row == rows - 1) continue;
      const FakeTerminal::Cell& shown = term.at(col, row);
      FakeTerminal::Cell want;
      if (grid.contains(col, row)) {
        want.ch = forms::cp437::ToUnicode(grid.at(col, row).ch);
        want.pen = PenFor(grid.at(col, row).attr, depth);
      }
      ASSERT_TRUE(shown.ch == want.ch && shown.pen == want.pen) << "cell " << col << ',' << row;
    }
  }
  EXPECT_TRUE(term.slips().empty()) << term.slips().front();
}

class RendererTest : public ::testing::Test {
 protected:
  Grid grid_;  // blanks in light grey on black
  Renderer renderer_{XtermCapabilities(), true, 80, 25};
  void SetUp() override { renderer_.Render(grid_, kParked); }
};

TEST_F(RendererTest, FirstFrameHidesTheCursorClearsAndDrawsEveryCell) {
  Renderer fresh(PlainCapabilities(), true, 80, 25);
  std::string first = fresh.Render(grid_, kParked);
  EXPECT_EQ(first.rfind("\033[?25l\033(B\033[m\033[H\033[2J\033[37m\033[40m ", 0), 0u)
      << Visible(first.substr(0, 40));
  EXPECT_BYTES(first.substr(first.size() - 7), "\033[25;1H");
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 80 * 25);
}

// Where erasing takes the pen's colours, the first frame clears to its
// commonest blank and writes only the rest; runs go out repeated or erased.
TEST_F(RendererTest, FirstFrameClearsToItsCommonestBlank) {
  for (int col = 0; col < 80; ++col) grid_.at(col, 3) = Cell{0xB0, 0x07};  // a row of shade
  for (int col = 10; col < 80; ++col) grid_.at(col, 7) = Cell{' ', 0x1F};  // blanks to the end
  for (int col = 10; col < 30; ++col) grid_.at(col, 9) = Cell{' ', 0x1F};  // and in the middle
  Renderer fresh(XtermCapabilities(), true, 80, 25);
  EXPECT_BYTES(fresh.Render(grid_, kParked),
               "\033[?25l\033(B\033[m\033[37m\033[40m\033[H\033[2J"
               "\033[4;1H\u2591\033[79b"           // shade: once, then repeated
               "\033[8;11H\033[97m\033[44m\033[K"  // blanks to the end: erased to there
               "\033[10;11H\033[20X"               // blanks in the middle: erased
               "\033[25;1H");
}

TEST_F(RendererTest, OneChangedCellIsOneMoveAndItsGlyph) {
  grid_.at(10, 5).ch = 'A';
  EXPECT_BYTES(renderer_.Render(grid_, kParked), "\033[6;11HA\033[25;1H");
  EXPECT_BYTES(renderer_.Render(grid_, kParked), "");
}

TEST_F(RendererTest, ShortGapsAreWrittenAgainLongOnesMovedOver) {
  grid_.at(10, 5).ch = 'A';
  grid_.at(13, 5).ch = 'B';  // two blanks between: cheaper than a move
  grid_.at(40, 5).ch = 'C';  // far: a column move
  grid_.at(0, 6).ch = 'D';   // start of the next row
  grid_.at(0, 8).ch = 'E';   // elsewhere: an absolute move
  EXPECT_BYTES(renderer_.Render(grid_, kParked),
               "\033[6;11HA  B\033[41GC\r\nD\033[9;1HE\033[25;1H");
}

TEST_F(RendererTest, ColoursChangeOnlyWhereTheAttributeDoes) {
  for (int col = 0; col < 6; ++col)
    grid_.at(col, 1) = Cell{'x', col < 3 ? MakeAttr(forms::PcColour::Yellow, forms::PcColour::Blue)
                                         : MakeAttr(forms::PcColour::Yellow, forms::PcColour::Red)};
  grid_.at(6, 1) = Cell{'y', MakeAttr(forms::PcColour::Black, forms::PcColour::LightGrey)};
  EXPECT_BYTES(renderer_.Render(grid_, kParked),
               "\033[2;1H\033[34m\033[103mxxx\033[31mxxx\033[37m\033[40my\033[25;1H");
}

TEST_F(RendererTest, DataBytesReachTheTerminalAsGlyphs) {
  grid_.at(0, 0).ch = 0x1B;
  grid_.at(1, 0).ch = 0x9B;
  grid_.at(2, 0).ch = 0x07;
  grid_.at(3, 0).ch = 0x00;
  EXPECT_BYTES(renderer_.Render(grid_, kParked), "\033[1;1H\u2190\u00A2\u2022 \033[25;1H");

  Renderer ascii(XtermCapabilities(), false, 80, 25);
  std::string first = ascii.Render(grid_, kParked);
  EXPECT_NE(first.find("<c* "), std::string::npos);
  for (unsigned char b : first) EXPECT_LT(b, 0x80);
}

TEST_F(RendererTest, CursorShownAndHiddenOnlyWhenItChanges) {
  EXPECT_BYTES(renderer_.Render(grid_, Cursor{Point{3, 5}, true}), "\033[6;4H\033[?25h");
  // Two columns on: writing the two blanks again is the cheapest move.
  EXPECT_BYTES(renderer_.Render(grid_, Cursor{Point{5, 5}, true}), "  ");
  EXPECT_BYTES(renderer_.Render(grid_, kParked), "\033[?25l\033[25;1H");
  // A place off the terminal is clamped to it.
  EXPECT_BYTES(renderer_.Render(grid_, Cursor{Point{200, 200}, false}), "\033[80G");
}

// A terminal that cannot hide the cursor (vt100, say): a hidden cursor rests
// where the runtime says it does no harm; a visible one goes where it is.
TEST(RendererCursor, ACursorThatCannotBeHiddenRests) {
  Capabilities caps = XtermCapabilities();
  caps.hide_cursor.clear();
  caps.show_cursor.clear();
  Renderer renderer(caps, true, 80, 25);
  Grid grid;
  renderer.Render(grid, kParked);
  EXPECT_BYTES(renderer.Render(grid, Cursor{Point{0, 21}, false, Point{9, 15}}), "\033[16;10H");
  EXPECT_BYTES(renderer.Render(grid, Cursor{Point{3, 5}, true}), "\033[6;4H");
}

TEST_F(RendererTest, InvalidateAndResizeDrawEverythingAgain) {
  renderer_.Invalidate();
  std::string again = renderer_.Render(grid_, kParked);
  EXPECT_EQ(again.rfind("\033[?25l\033(B\033[m\033[37m\033[40m\033[H\033[2J", 0), 0u)
      << Visible(again.substr(0, 40));
  renderer_.Resize(100, 30);
  FakeTerminal term(100, 30, true, true);
  term.Play(renderer_.Render(grid_, kParked));
  ExpectShows(term, grid_, 100, 30, ColourDepth::Sixteen);
}

// With 8 colours: bright foregrounds bold, bright backgrounds dark.
TEST(RendererDepth, EightColours) {
  Capabilities caps = XtermCapabilities();
  caps.colours = 8;
  Renderer renderer(caps, true, 80, 25);
  Grid grid;
  renderer.Render(grid, kParked);
  grid.at(0, 0) = Cell{'T', MakeAttr(forms::PcColour::Black, forms::PcColour::White)};
  grid.at(1, 0) = Cell{'c', MakeAttr(forms::PcColour::LightCyan, forms::PcColour::LightBlue)};
  grid.at(2, 0) = Cell{'g', MakeAttr(forms::PcColour::Black, forms::PcColour::LightGrey)};
  EXPECT_BYTES(renderer.Render(grid, kParked),
               "\033[1;1H\033[1mT\033[34m\033[46mc\033(B\033[m\033[37m\033[40mg\033[25;1H");
}

// Without colours: reverse video where the background is light.
TEST(RendererDepth, NoColours) {
  Capabilities caps = XtermCapabilities();
  caps.colours = -1;
  caps.foreground.clear();
  caps.background.clear();
  Renderer renderer(caps, true, 80, 25);
  Grid grid;
  renderer.Render(grid, kParked);
  grid.at(0, 0) = Cell{'F', MakeAttr(forms::PcColour::LightGrey, forms::PcColour::Black)};
  grid.at(1, 0) = Cell{'T', MakeAttr(forms::PcColour::Black, forms::PcColour::White)};
  grid.at(2, 0) = Cell{'d', MakeAttr(forms::PcColour::Black, forms::PcColour::LightGrey)};
  EXPECT_BYTES(renderer.Render(grid, kParked),
               "\033[1;1H\033[7mF\033(B\033[m\033[1mT\033(B\033[md\033[25;1H");
}

// Runs of equal cells, as forms have them: blanks in a few colours most of
// all, lines, shades, now and then anything; some runs reach the row's end.
void PaintRuns(Grid& grid, std::mt19937& random, int row, int from, int to) {
  const forms::Attr attrs[] = {0x07, 0xB9, 0xE1, 0x70, 0x1F, 0x8F};
  const std::uint8_t chars[] = {' ', ' ', ' ', 0xB0, 0xC4, 'x'};
  for (int col = from; col < to;) {
    int run = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 80 : 12));
    Cell cell{chars[random() % std::size(chars)], attrs[random() % std::size(attrs)]};
    if (random() % 8 == 0)
      cell = Cell{static_cast<std::uint8_t>(random()), static_cast<forms::Attr>(random())};
    for (int i = 0; i < run && col < to; ++i, ++col) grid.at(col, row) = cell;
  }
}

// Frames of random changes, played on a fake terminal of each size and
// wrapping habit, with erasing and repeating and without: after every frame
// the terminal shows the grid, nothing scrolled and nothing was written off
// the screen. Every tenth frame is drawn afresh.
TEST(RendererFrames, TerminalKeepsInStepWithTheGrid) {
  struct Case {
    const char* what;
    int columns, rows;
    bool am, xenl, can_switch_margins;
    int screen_rows = Grid::kRows;
  };
  const Case cases[] = {
      {"80x25 xterm", 80, 25, true, true, true},
      {"80x24", 80, 24, true, true, true},
      {"80x24, a screen of 24 rows", 80, 24, true, true, true, 24},
      {"80x24 wrapping at once, a screen of 24 rows", 80, 24, true, false, true, 24},
      {"60x20", 60, 20, true, true, true},
      {"100x30", 100, 30, true, true, true},
      {"80x25 wrapping at once", 80, 25, true, false, true},
      {"80x24 wrapping at once, margins fixed", 80, 24, true, false, false},
      {"80x25 wrapping at once, margins fixed", 80, 25, true, false, false},
      {"80x25 no auto margins", 80, 25, false, false, false},
  };
  for (bool erase_and_repeat : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (erase_and_repeat ? ", erase and repeat" : ", plain"));
      Capabilities caps = erase_and_repeat ? XtermCapabilities() : PlainCapabilities();
      caps.auto_margins = c.am;
      caps.margin_glitch = c.xenl;
      if (!c.can_switch_margins) caps.auto_margins_off = caps.auto_margins_on = "";
      Renderer renderer(caps, true, c.columns, c.rows);
      FakeTerminal term(c.columns, c.rows, c.am, c.xenl, caps.erase_in_colour);
      bool skipped = c.am && !c.xenl && !c.can_switch_margins;
      Grid grid = Busy(c.screen_rows);
      std::mt19937 random(7);
      for (int row = 0; row < c.screen_rows; ++row) {
        if (random() % 3 != 0) PaintRuns(grid, random, row, 0, 80);
      }
      for (int frame = 0; frame < 60; ++frame) {
        Cursor cursor{Point{static_cast<int>(random() % 80), static_cast<int>(random() % 25)},
                      random() % 2 == 0};
        if (frame % 10 == 9) renderer.Invalidate();
        term.Play(renderer.Render(grid, cursor));
        ExpectShows(term, grid, c.columns, c.rows, ColourDepth::Sixteen, skipped);
        // The cursor ends where it was asked to be, within the terminal.
        EXPECT_EQ(term.col(), std::min(cursor.at.col, c.columns - 1));
        EXPECT_EQ(term.row(), std::min(cursor.at.row, c.rows - 1));
        EXPECT_EQ(term.cursor_visible(), cursor.visible);
        if (::testing::Test::HasFailure()) return;
        int changes = static_cast<int>(random() % 30);
        for (int k = 0; k < changes; ++k) {
          int col = static_cast<int>(random() % 80);
          int row = static_cast<int>(random() % static_cast<unsigned>(c.screen_rows));
          int to = random() % 3 == 0 ? 80 : std::min(80, col + static_cast<int>(random() % 30));
          PaintRuns(grid, random, row, col, to);
        }
      }
    }
  }
}

}  // namespace
