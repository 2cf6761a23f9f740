// The renderer repeats (rep) only the runs whose glyph the terminal has
// proven it repeats: ASCII characters and every other glyph, apart.
#include <gtest/gtest.h>

#include <string>

#include "fake_terminal.h"
#include "forms/terminal/cp437.h"
#include "forms/terminal/renderer.h"

namespace {

using forms::Cell;
using forms::Cursor;
using forms::Grid;
using forms::Point;
using forms::terminal::RepeatProof;
using forms::terminal::Renderer;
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
    const std::string shade = c.utf8 ? "\u2591" : std::string(1, forms::cp437::ToAscii(0xB0));
    EXPECT_EQ(frame.find("x\033[29b") != std::string::npos, c.x_repeated);
    EXPECT_EQ(frame.find("xxxxxxxxxx") != std::string::npos, !c.x_repeated);
    EXPECT_EQ(frame.find(shade + "\033[29b") != std::string::npos, c.shade_repeated);
    EXPECT_EQ(frame.find(shade + shade + shade) != std::string::npos, !c.shade_repeated);
  }
}

}  // namespace
