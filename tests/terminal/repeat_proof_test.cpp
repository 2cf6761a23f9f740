// The renderer repeats (rep) only the runs whose glyph the terminal has
// proven it repeats: ASCII characters and every other glyph, apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "fake_terminal.h"
#include "forms/terminal/renderer.h"
#include "forms/terminal/terminal_probe.h"

namespace {

using forms::Cell;
using forms::Cursor;
using forms::Grid;
using forms::Point;
using forms::terminal::CursorReport;
using forms::terminal::Renderer;
using forms::terminal::RepeatProof;
using forms::terminal::TerminalProbe;
using forms::terminal::testing::PlainCapabilities;
using forms::terminal::testing::XtermCapabilities;

const Cursor kParked{Point{0, 24}, false};

// A frame after the first: a run of x and a run of light shade, each 30
// cells, on a screen of black blanks.
std::string SecondFrame(RepeatProof proof, bool utf8) {
  Renderer renderer(XtermCapabilities(), utf8, 80, 25);
  renderer.SetRepeatProof(proof);
  Grid grid;
  renderer.Render(grid, kParked);
  for (int col = 10; col < 40; ++col) {
    grid.at(col, 2) = Cell{'x', 0x07};
    grid.at(col, 3) = Cell{0xB0, 0x07};
  }
  return renderer.Render(grid, kParked);
}

TEST(RepeatProof, OnlyProvenGlyphsAreRepeated) {
  struct Case {
    const char* what;
    RepeatProof proof;
    bool utf8;
    bool x_repeated;
    bool shade_repeated;
  };
  const Case cases[] = {
      {"nothing proven", {}, true, false, false},
      {"ASCII proven", {.ascii = true}, true, true, false},
      {"other glyphs proven", {.other = true}, true, false, true},
      {"both proven", {.ascii = true, .other = true}, true, true, true},
      // Without UTF-8 the shade goes out as an ASCII look-alike.
      {"ASCII proven, no UTF-8", {.ascii = true}, false, true, true},
      {"other glyphs proven, no UTF-8", {.other = true}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string frame = SecondFrame(c.proof, c.utf8);
    const std::string shade = c.utf8 ? "\u2591" : std::string(1, cp437::ToAscii(0xB0));
    EXPECT_EQ(frame.find("x\033[29b") != std::string::npos, c.x_repeated);
    EXPECT_EQ(frame.find("xxxxxxxxxx") != std::string::npos, !c.x_repeated);
    EXPECT_EQ(frame.find(shade + "\033[29b") != std::string::npos, c.shade_repeated);
    EXPECT_EQ(frame.find(shade + shade + shade) != std::string::npos, !c.shade_repeated);
  }
}

// The questions go only where their answers matter; each cursor report
// proves the repeat that moved the cursor two columns on, and only that.
TEST(TerminalProbe, AsksWhereItMattersAndTakesWhatTheAnswersProve) {
  const std::string ascii = "\033[2;1H \033[1b\033[6n";
  const std::string other = "\033[2;5H\u00a0\033[1b\033[6n";
  EXPECT_EQ(TerminalProbe(XtermCapabilities(), true, true).Questions(80, 25),
            ascii + other + "\033[>c\033[c");
  EXPECT_EQ(TerminalProbe(XtermCapabilities(), false, false).Questions(80, 25), ascii + "\033[c");
  EXPECT_EQ(TerminalProbe(XtermCapabilities(), true, true).Questions(7, 25), "\033[>c\033[c");
  EXPECT_EQ(TerminalProbe(XtermCapabilities(), true, false).Questions(80, 1), "");
  EXPECT_EQ(TerminalProbe(PlainCapabilities(), true, true).Questions(80, 25), "\033[>c\033[c");

  struct Case {
    const char* what;
    std::vector<CursorReport> reports;
    bool utf8;
    RepeatProof proof;
  };
  const Case cases[] = {
      {"neither repeat moved the cursor", {{1, 1}, {1, 5}}, true, {}},
      {"the ASCII one did", {{1, 2}, {1, 5}}, true, {.ascii = true}},
      {"the other one did", {{1, 6}}, true, {.other = true}},
      {"both did, answered in any order", {{1, 6}, {1, 2}}, true, {.ascii = true, .other = true}},
      {"reports of another row prove nothing", {{2, 2}, {0, 6}}, true, {}},
      {"without UTF-8 no other glyph was tried", {{1, 6}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalProbe probe(XtermCapabilities(), c.utf8, true);
    for (const CursorReport& report : c.reports) probe.Take(report);
    EXPECT_EQ(probe.proof().ascii, c.proof.ascii);
    EXPECT_EQ(probe.proof().other, c.proof.other);
  }
}

}  // namespace
