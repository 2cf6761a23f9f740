// PC colours on terminals of 16, 8 and no colours.
#include "forms/terminal/colours.h"

#include <gtest/gtest.h>

#include <set>

namespace forms::terminal {
// Printed by failing expectations.
std::ostream& operator<<(std::ostream& out, const Pen& pen) {
  return out << "Pen{" << pen.foreground << " on " << pen.background << (pen.bold ? " bold" : "")
             << (pen.reverse ? " reverse" : "") << '}';
}
}  // namespace forms::terminal

namespace {

using forms::MakeAttr;
using forms::PcColour;
using namespace forms::terminal;

// ANSI numbers the colours black, red, green, yellow, blue, magenta, cyan,
// white, then their bright partners. The PC numbers the same colours with red
// and blue in each other's places, and likewise cyan and brown (ANSI's
// yellow), in both halves; every other colour keeps its number.
TEST(Colours, PcNumbersSwapRedWithBlueAndCyanWithBrown) {
  constexpr int kBright = 8;
  const struct {
    const char* colour;
    int pc;
    int ansi;
  } swapped[] = {{"blue", 1, 4}, {"red", 4, 1}, {"cyan", 3, 6}, {"brown (yellow)", 6, 3}};
  std::set<int> moved;
  for (int half : {0, kBright}) {
    for (const auto& pair : swapped) {
      EXPECT_EQ(AnsiColour(PcColour(pair.pc + half)), pair.ansi + half)
          << pair.colour << (half ? ", bright" : "");
      moved.insert(pair.pc + half);
    }
  }
  for (int pc = 0; pc < 16; ++pc) {
    if (!moved.contains(pc)) {
      EXPECT_EQ(AnsiColour(PcColour(pc)), pc) << "PC colour " << pc;
    }
  }
}

TEST(Colours, Depth) {
  EXPECT_EQ(DepthFor(256, true), ColourDepth::Sixteen);
  EXPECT_EQ(DepthFor(16, true), ColourDepth::Sixteen);
  EXPECT_EQ(DepthFor(8, true), ColourDepth::Eight);
  EXPECT_EQ(DepthFor(8, false), ColourDepth::None);
  EXPECT_EQ(DepthFor(-1, true), ColourDepth::None);
}

// The attributes of the runtime's look, at each depth.
TEST(Colours, Degradation) {
  struct Case {
    const char* what;
    forms::Attr attr;
    Pen sixteen, eight, none;
  };
  const Case cases[] = {
      {"desktop", 0x07, {7, 0}, {7, 0}, {-1, -1}},
      {"frame", 0x70, {0, 7}, {0, 7}, {-1, -1, false, true}},
      {"title", 0x0F, {15, 0}, {7, 0, true}, {-1, -1, true, false}},
      {"client area", 0xB9, {12, 14}, {4, 6, true}, {-1, -1, false, true}},
      {"Text1", 0xE1, {4, 11}, {4, 3}, {-1, -1, false, true}},
      {"Text2", 0xE4, {1, 11}, {1, 3}, {-1, -1, false, true}},
      {"Label1", 0xB3, {6, 14}, {0, 6}, {-1, -1, false, true}},
      {"access letter", 0x74, {1, 7}, {1, 7}, {-1, -1, false, true}},
      {"not offered", 0x78, {8, 7}, {0, 7, true}, {-1, -1, false, true}},
      {"dark grey ground", 0x8F, {15, 8}, {7, 0, true}, {-1, -1, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PenFor(c.attr, ColourDepth::Sixteen), c.sixteen);
    EXPECT_EQ(PenFor(c.attr, ColourDepth::Eight), c.eight);
    EXPECT_EQ(PenFor(c.attr, ColourDepth::None), c.none);
  }
}

// With eight colours, text that differs from its background in the PC picture
// still differs from it on the terminal.
TEST(Colours, EightColoursKeepEveryTextVisible) {
  for (int bg = 0; bg < 16; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      if (fg == bg) continue;
      Pen pen = PenFor(MakeAttr(PcColour(bg), PcColour(fg)), ColourDepth::Eight);
      EXPECT_NE(pen.foreground, pen.background) << "foreground " << fg << " on " << bg;
    }
  }
}

}  // namespace
