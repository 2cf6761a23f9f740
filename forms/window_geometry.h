// Where a window's frame may go: moving and sizing within the screen's
// limits, the zones of the frame under the mouse, and the title row's layout.
// Frames are outer rectangles in screen cells; `screen` is the whole screen
// (80 x 25, or 80 x 24), its top-left corner at 0, 0. All of this is pure.
#pragma once

#include "forms/grid.h"

namespace forms {

// The smallest frame: corner, control-menu box (3), one title cell,
// minimize box (3), maximize box (3), corner; and title, one row, bottom.
constexpr int kMinFrameWidth = 12;
constexpr int kMinFrameHeight = 3;
// A moved frame keeps at least this many cells of its title row on screen:
// hanging off either edge, it still shows a few title cells to drag it back
// by, besides the boxes of that end (corner and three boxes: seven cells).
constexpr int kTitleCellsOnScreen = 10;

// Moved by (dcol, drow), stopping at the limits: the title row stays on a
// screen row, and at least kTitleCellsOnScreen of its cells stay on screen
// left to right. The rest of the frame may hang off the left, right or
// bottom edge.
Rect MovedFrame(Rect frame, int dcol, int drow, const Rect& screen);

// Size by keys: the bottom-right corner moved by (dwidth, dheight), within
// the limits of SizedFrameTo, as a drag of that corner would take it.
Rect SizedFrame(Rect frame, int dwidth, int dheight, const Rect& screen);

// The frame on a screen that has just changed its rows: a title row below
// the last row comes up onto it, so the frame can be taken hold of again.
// Its size stays; what is taller than the screen hangs off the bottom.
Rect FittedFrame(Rect frame, const Rect& screen);

enum class FrameZone {
  Outside,
  ControlMenuBox,
  MinimizeBox,
  MaximizeBox,  // also the restore box of a maximized frame
  TitleBar,
  LeftBorder,
  RightBorder,
  TopBorder,  // never under the mouse: the top row is the title row
  BottomBorder,
  TopLeftCorner,
  TopRightCorner,
  BottomLeftCorner,
  BottomRightCorner,
  Client,
};

// What a mouse press at p would take hold of. The title row's end cells are
// the top corners (for sizing); the boxes lie in columns left+1..left+3
// (control menu), right-6..right-4 (minimize) and right-3..right-1 (maximize).
FrameZone HitZone(Rect frame, Point p);

// Sizing, by the mouse and (through SizedFrame) by the keys alike: the
// edges held (those of a border or corner) go to the pointer, the opposite
// edges stay. The limits: the width within kMinFrameWidth and the screen's
// width, the height within kMinFrameHeight and the screen's rows; every
// edge that moves stops at the screen's edge (a right or bottom edge that
// already lay past it, on a frame moved partly off the screen, may come in
// but goes no further out); and the title row stays reachable as for
// MovedFrame. Only the smallest frame may still reach past the screen where
// Move left it. TopBorder and the top corners move the top edge (the title
// row). Other zones leave the frame as it is.
Rect SizedFrameTo(Rect frame, FrameZone zone, Point pointer, const Rect& screen);

// The whole screen.
Rect MaximizedFrame(const Rect& screen);

// The inside of the frame's single-line border.
Rect ClientArea(Rect frame);

// The title row's columns: the first column of each 3-cell box, and the
// title cells between the control-menu box and the minimize box.
struct TitleLayout {
  int menu_box;
  int title_first;
  int title_cells;
  int minimize_box;
  int maximize_box;
};

TitleLayout LayOutTitle(Rect frame);

// The control-menu box's cells on the title row: what a press opens the
// window menu from.
Rect ControlMenuBox(Rect frame);

// The first column of a caption centred on the title cells; a caption
// longer than the title cells starts on the first of them (and is cut there).
int CaptionStart(const TitleLayout& title, int caption_length);

}  // namespace forms
