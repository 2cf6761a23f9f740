// The PC-to-ANSI colour mapping and its degradation for poorer terminals.
#include "forms/terminal/colours.h"

#include <array>

namespace forms::terminal {
namespace {

constexpr std::array<int, 16> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

bool IsLight(PcColour colour) {
  return colour == PcColour::LightGrey || colour > PcColour::DarkGrey;
}

// Of the eight ANSI colours: green, yellow (the PC's brown), cyan and white.
bool IsLightAnsi(int ansi_colour) {
  return ansi_colour == 2 || ansi_colour == 3 || ansi_colour == 6 || ansi_colour == 7;
}

}  // namespace

int AnsiColour(PcColour colour) { return kPcToAnsi[static_cast<int>(colour) & 15]; }

ColourDepth DepthFor(int colours, bool can_set_colours) {
  if (!can_set_colours || colours < 8) return ColourDepth::None;
  return colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

Pen PenFor(Attr attr, ColourDepth depth) {
  const PcColour fg = Foreground(attr);
  const PcColour bg = Background(attr);
  switch (depth) {
    case ColourDepth::Sixteen:
      return Pen{AnsiColour(fg), AnsiColour(bg), false, false};
    case ColourDepth::Eight: {
      int ansi_fg = AnsiColour(fg) & 7;
      int ansi_bg = AnsiColour(bg) & 7;
      // A bright colour on its own dark partner (light cyan text on cyan, say)
      // would vanish: such text turns black, or white on the darkest backgrounds.
      if (ansi_fg == ansi_bg && fg != bg) ansi_fg = IsLightAnsi(ansi_bg) ? 0 : 7;
      return Pen{ansi_fg, ansi_bg, fg > PcColour::LightGrey, false};
    }
    case ColourDepth::None:
      break;
  }
  bool light = IsLight(bg);
  return Pen{-1, -1, !light && fg > PcColour::LightGrey, light};
}

}  // namespace forms::terminal
