// PC colours on a terminal: the ANSI numbering, and what to do with fewer colours.
#pragma once

#include "forms/grid.h"

namespace forms::terminal {

// The ANSI colour number (for setaf/setab) of a PC colour. The PC numbers
// blue as 1 and red as 4 where ANSI has them the other way round, likewise
// cyan 3 and brown 6; the bright half follows the same swap.
int AnsiColour(PcColour colour);

// How many colours the terminal can show, as far as the renderer cares.
enum class ColourDepth {
  Sixteen,  // 16 or more: every PC colour exact, bright backgrounds included
  Eight,    // 8: bright foregrounds become bold, backgrounds their dark partner;
            //    text that would then match its background turns black or white
  None,     // none: reverse video on light backgrounds, bold for bright text
};

// The depth for terminfo's `colors` number (and whether setaf/setab exist).
ColourDepth DepthFor(int colours, bool can_set_colours);

// What the terminal is told for one cell: ANSI colours (-1 for the terminal's
// default) and the two attributes the renderer uses.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen for a PC attribute at a depth.
//
// Without colours, a light background (light grey and every bright colour
// except dark grey) is shown in reverse video: the frame, the title boxes,
// buttons, text boxes and message boxes, all on light backgrounds in the PC
// picture, then stand out from the desktop, and a pressed button (light grey
// on black) or the highlighted menu item (white on black) shows as normal
// video inside its reversed surroundings. A bright foreground on a dark
// background is bold, as the title text.
Pen PenFor(Attr attr, ColourDepth depth);

}  // namespace forms::terminal
