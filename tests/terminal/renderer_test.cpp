// The renderer: exact bytes for small changes, and frames played on a fake terminal.
#include "forms/terminal/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cp437/cp437.h"
#include "fake_terminal.h"

namespace {

using forms::Cell;
using forms::Cursor;
using forms::Grid;
using forms::MakeAttr;
using forms::PcColour;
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
        want.ch = cp437::ToUnicode(grid.at(col, row).ch);
        want.pen = PenFor(grid.at(col, row).attr, depth);
      }
      ASSERT_TRUE(shown.ch == want.ch && shown.pen == want.pen) << "cell " << col << ',' << row;
    }
  }
  EXPECT_TRUE(term.slips().empty()) << term.slips().front();
}

// The bytes of each frame in turn. Unless a case starts from nothing, its
// renderer has drawn a blank screen (light grey on black) first, and each
// step paints over the last step's grid.
TEST(RendererBytes, EachFrameTakesTheFewestBytes) {
  using Paint = std::function<void(Grid&)>;
  struct Step {
    Paint paint;
    Cursor cursor = kParked;
    std::string bytes;
  };
  struct Case {
    const char* what;
    Capabilities caps = XtermCapabilities();
    RepeatProof proof = {};
    bool utf8 = true;
    bool from_nothing = false;  // the first step is the renderer's first frame
    std::vector<Step> steps;
  };
  const Paint nothing = [](Grid&) {};
  auto put = [](std::vector<std::pair<Point, Cell>> cells) -> Paint {
    return [cells](Grid& grid) {
      for (const auto& [at, cell] : cells) grid.at(at.col, at.row) = cell;
    };
  };
  auto run = [](int row, int from, int to, Cell cell) -> Paint {
    return [=](Grid& grid) {
      for (int col = from; col < to; ++col) grid.at(col, row) = cell;
    };
  };
  auto glyphs = [](int row, int col, std::string text) -> Paint {
    return [=](Grid& grid) {
      for (std::size_t k = 0; k < text.size(); ++k)
        grid.at(col + static_cast<int>(k), row).ch = static_cast<std::uint8_t>(text[k]);
    };
  };
  const Cell shade{0xB0, 0x07};
  const Cell x{'x', 0x07};
  const Capabilities plain = PlainCapabilities();
  Capabilities wrapping_at_once = XtermCapabilities();  // am without xenl
  wrapping_at_once.margin_glitch = false;
  Capabilities no_hiding = XtermCapabilities();  // vt100, say
  no_hiding.hide_cursor.clear();
  no_hiding.show_cursor.clear();
  Capabilities eight = XtermCapabilities();
  eight.colours = 8;
  Capabilities no_colours = XtermCapabilities();
  no_colours.colours = -1;
  no_colours.foreground.clear();
  no_colours.background.clear();
  Capabilities linux_sgr0 = XtermCapabilities();  // the Linux console's sgr0: SGR, then SI
  linux_sgr0.attributes_off = "\033[m\017";
  Capabilities non_ansi_move = XtermCapabilities();  // a cup that is not ECMA-48's
  non_ansi_move.move = "\033=%p1%{32}%+%c%p2%{32}%+%c";

  // Without bce and ech every blank of the first frame is written.
  std::string every_blank = "\033[?25l\033(B\033[m\033[H\033[2J\033[37;40m";
  for (int row = 0; row < 25; ++row) every_blank += std::string(80, ' ') + (row < 24 ? "\r\n" : "");
  every_blank += "\r";  // from past the end of the last row to its start, where the cursor parks

  const Case cases[] = {
      {.what = "first frame without erasing in colour: every cell",
       .caps = plain,
       .from_nothing = true,
       .steps = {{nothing, kParked, every_blank}}},
      {.what = "first frame cleared to its commonest blank; runs repeated, erased",
       .proof = {true, true},
       .from_nothing = true,
       .steps = {{[&](Grid& grid) {
                    run(3, 0, 80, shade)(grid);             // a row of shade
                    run(7, 10, 80, Cell{' ', 0x1F})(grid);  // blanks to the end
                    run(9, 10, 30, Cell{' ', 0x1F})(grid);  // and in the middle
                  },
                  kParked,
                  "\033[?25l\033(B\033[0;37;40m\033[H\033[2J"
                  "\033[4H\u2591\033[79b"        // shade: once, then repeated
                  "\033[8;11H\033[97;44m\033[K"  // blanks to the end: erased to there
                  "\033[10;11H\033[20X"          // blanks in the middle: erased
                  "\033[25H"}}},
      {.what = "one changed cell: one move and its glyph; then nothing",
       .steps = {{put({{{10, 5}, Cell{'A', 0x07}}}), kParked, "\033[6;11HA\033[25H"},
                 {nothing, kParked, ""}}},
      {.what = "short gaps written again, long ones moved over, the next row's start by CR LF",
       .steps = {{put({{{10, 5}, Cell{'A', 0x07}},
                       {{13, 5}, Cell{'B', 0x07}},   // two blanks between: cheaper than a move
                       {{40, 5}, Cell{'C', 0x07}},   // far: a column move
                       {{0, 6}, Cell{'D', 0x07}},    // the start of the next row
                       {{0, 8}, Cell{'E', 0x07}}}),  // elsewhere: an absolute move
                  kParked, "\033[6;11HA  B\033[41GC\r\nD\033[9HE\033[25H"}}},
      {.what = "colours change only where the attribute does, both in one SGR",
       .steps = {{[&](Grid& grid) {
                    run(1, 0, 3, Cell{'x', MakeAttr(PcColour::Yellow, PcColour::Blue)})(grid);
                    run(1, 3, 6, Cell{'x', MakeAttr(PcColour::Yellow, PcColour::Red)})(grid);
                    grid.at(6, 1) = Cell{'y', MakeAttr(PcColour::Black, PcColour::LightGrey)};
                  },
                  kParked, "\033[2H\033[34;103mxxx\033[31mxxx\033[37;40my\033[25H"}}},
      {.what = "an sgr0 that is more than an SGR stays whole; the colours after it join",
       .caps = linux_sgr0,
       .from_nothing = true,
       .steps = {{run(0, 0, 80, Cell{' ', 0x1F}), kParked,
                  "\033[?25l\033[m\017\033[37;40m\033[H\033[2J\033[97;44m\033[K\033[25H"}}},
      {.what = "a cup that is not ECMA-48's is used as it is",
       .caps = non_ansi_move,
       .steps = {{put({{{0, 5}, Cell{'A', 0x07}}}), kParked, "\033=% A\033=8 "}}},
      {.what = "data bytes reach the terminal as glyphs",
       .steps = {{glyphs(0, 0, std::string("\x1B\x9B\x07\x00", 4)), kParked,
                  "\033[H\u2190\u00A2\u2022 \033[25H"}}},
      {.what = "data bytes as ASCII look-alikes where the locale is not UTF-8",
       .utf8 = false,
       .steps = {{glyphs(0, 0, std::string("\x1B\x9B\x07\x00", 4)), kParked,
                  "\033[H<c* \033[25H"}}},
      {.what = "nothing repeated until proven",
       .steps = {{[&](Grid& grid) {
                    run(2, 0, 6, x)(grid);
                    run(3, 0, 6, shade)(grid);
                  },
                  kParked, "\033[3Hxxxxxx\r\n\u2591\u2591\u2591\u2591\u2591\u2591\033[25H"}}},
      {.what = "ASCII proven: ASCII runs repeated, other glyphs written",
       .proof = {true, false},
       .steps = {{[&](Grid& grid) {
                    run(2, 0, 6, x)(grid);
                    run(3, 0, 6, shade)(grid);
                  },
                  kParked, "\033[3Hx\033[5b\r\n\u2591\u2591\u2591\u2591\u2591\u2591\033[25H"}}},
      {.what = "other glyphs proven: those repeated, ASCII written",
       .proof = {false, true},
       .steps = {{[&](Grid& grid) {
                    run(2, 0, 6, x)(grid);
                    run(3, 0, 6, shade)(grid);
                  },
                  kParked, "\033[3Hxxxxxx\r\n\u2591\033[5b\033[25H"}}},
      {.what = "without UTF-8 every glyph is ASCII",
       .proof = {true, false},
       .utf8 = false,
       .steps = {{run(3, 0, 6, shade), kParked, "\033[4H:\033[5b\033[25H"}}},
      {.what = "past the last column a carriage return starts the row again",
       .steps = {{put({{{79, 5}, Cell{'A', 0x07}}, {{0, 6}, Cell{'B', 0x07}}}), kParked,
                  "\033[6;80HA\r\nB\033[25H"},
                 // And on the same row: its first cells written again from its start.
                 {put({{{79, 6}, Cell{'C', 0x07}}}), Cursor{Point{3, 6}, true},
                  "\033[7;80HC\rB  \033[?25h"}}},
      {.what = "wrapping at once: the place past the last column is not taken for known",
       .caps = wrapping_at_once,
       .steps = {{put({{{79, 5}, Cell{'A', 0x07}}, {{0, 6}, Cell{'B', 0x07}}}), kParked,
                  "\033[6;80HA\033[7HB\033[25H"}}},
      {.what = "the cursor shown and hidden only when that changes",
       .steps = {{nothing, Cursor{Point{3, 5}, true}, "\033[6;4H\033[?25h"},
                 // Two columns on: writing the two blanks again is the cheapest move.
                 {nothing, Cursor{Point{5, 5}, true}, "  "},
                 {nothing, kParked, "\033[?25l\033[25H"},
                 // A place off the terminal is clamped to it.
                 {nothing, Cursor{Point{200, 200}, false}, "\033[80G"}}},
      {.what = "a cursor that cannot be hidden rests where it does no harm",
       .caps = no_hiding,
       .steps = {{nothing, Cursor{Point{0, 21}, false, Point{9, 15}}, "\033[16;10H"},
                 {nothing, Cursor{Point{3, 5}, true}, "\033[6;4H"}}},
      {.what = "8 colours: bright foregrounds bold, bright backgrounds dark",
       .caps = eight,
       .steps = {{put({{{0, 0}, Cell{'T', MakeAttr(PcColour::Black, PcColour::White)}},
                       {{1, 0}, Cell{'c', MakeAttr(PcColour::LightCyan, PcColour::LightBlue)}},
                       {{2, 0}, Cell{'g', MakeAttr(PcColour::Black, PcColour::LightGrey)}}}),
                  kParked, "\033[H\033[1mT\033[34;46mc\033(B\033[0;37;40mg\033[25H"}}},
      {.what = "no colours: reverse video where the background is light",
       .caps = no_colours,
       .steps = {{put({{{0, 0}, Cell{'F', MakeAttr(PcColour::LightGrey, PcColour::Black)}},
                       {{1, 0}, Cell{'T', MakeAttr(PcColour::Black, PcColour::White)}},
                       {{2, 0}, Cell{'d', MakeAttr(PcColour::Black, PcColour::LightGrey)}}}),
                  kParked, "\033[H\033[7mF\033(B\033[0;1mT\033(B\033[md\033[25H"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer renderer(c.caps, c.utf8, 80, 25);
    renderer.SetRepeatProof(c.proof);
    Grid grid;
    if (!c.from_nothing) renderer.Render(grid, kParked);
    for (const Step& step : c.steps) {
      step.paint(grid);
      EXPECT_BYTES(renderer.Render(grid, step.cursor), step.bytes);
    }
  }
}

TEST(RendererRedraw, InvalidateAndResizeDrawEverythingAgain) {
  Renderer renderer(XtermCapabilities(), true, 80, 25);
  Grid grid;
  renderer.Render(grid, kParked);
  renderer.Invalidate();
  std::string again = renderer.Render(grid, kParked);
  EXPECT_EQ(again.rfind("\033[?25l\033(B\033[0;37;40m\033[H\033[2J", 0), 0u)
      << Visible(again.substr(0, 40));
  renderer.Resize(100, 30);
  FakeTerminal term(100, 30, true, true);
  term.Play(renderer.Render(grid, kParked));
  ExpectShows(term, grid, 100, 30, ColourDepth::Sixteen);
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
// wrapping habit, with erasing and repeating (of every glyph, or of ASCII
// only) and without: after every frame the terminal shows the grid, nothing
// scrolled and nothing was written off the screen. Every tenth frame is
// drawn afresh.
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
  const struct {
    const char* what;
    Capabilities caps;
    RepeatProof proof;
  } abilities[] = {
      {"erase and repeat", XtermCapabilities(), {true, true}},
      {"erase, repeat ASCII only", XtermCapabilities(), {true, false}},
      {"plain", PlainCapabilities(), {true, true}},
  };
  for (const auto& able : abilities) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + able.what);
      Capabilities caps = able.caps;
      caps.auto_margins = c.am;
      caps.margin_glitch = c.xenl;
      if (!c.can_switch_margins) caps.auto_margins_off = caps.auto_margins_on = "";
      Renderer renderer(caps, true, c.columns, c.rows);
      renderer.SetRepeatProof(able.proof);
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
