// Frame limits for moving and sizing, mouse zones and the title row layout.
#include "forms/window_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace forms {

// Readable failures; internal to this test program's file.
static void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{col " << r.col << ", row " << r.row << ", " << r.width << " x " << r.height << "}";
}

// The names are indexed by the enumerator's value, so they must stay in the order of FrameZone,
// and a new zone needs its name at the matching place. GoogleTest finds this overload because it
// lies in the namespace of FrameZone.
static void PrintTo(FrameZone zone, std::ostream* out) {
  static constexpr const char* kNames[] = {
      "Outside",        "ControlMenuBox",   "MinimizeBox",       "MaximizeBox",  "TitleBar",
      "LeftBorder",     "RightBorder",      "TopBorder",         "BottomBorder", "TopLeftCorner",
      "TopRightCorner", "BottomLeftCorner", "BottomRightCorner", "Client"};
  *out << kNames[static_cast<int>(zone)];
}

namespace {

// The form as it starts: screen rows 2..20, columns 1..75.
constexpr Rect kForm{1, 2, 75, 19};
// The screen, and the screen of a 24-row terminal.
constexpr Rect kScreen{0, 0, 80, 25};
constexpr Rect kShortScreen{0, 0, 80, 24};

// Counts the columns the frame shares with the screen, boxes and corners included. Both edges are
// inclusive, hence the + 1: a frame 75 wide at column -65 ends in column 9 and has 9 - 0 + 1 = 10
// cells on screen. A frame wholly beside the screen would give a negative number, which becomes 0.
int TitleCellsOnScreen(Rect frame) {
  return std::max(0, std::min(frame.right(), Grid::kColumns - 1) - std::max(frame.col, 0) + 1);
}

// What every frame the user can produce keeps true.
void ExpectWithinLimits(Rect frame, const Rect& screen) {
  // The size is bounded by the screen but the bottom and side edges are not: a moved frame may
  // hang past them as long as its title row is on a screen row with enough cells to show. Tests
  // that need the edges on the screen check that themselves.
  EXPECT_GE(frame.width, kMinFrameWidth);
  EXPECT_LE(frame.width, screen.width);
  EXPECT_GE(frame.height, kMinFrameHeight);
  EXPECT_LE(frame.height, screen.height);
  EXPECT_GE(frame.row, 0);
  EXPECT_LT(frame.row, screen.height);
  EXPECT_GE(TitleCellsOnScreen(frame), kTitleCellsOnScreen);
}

// The steps count cells, positive to the right and down.
struct MoveCase {
  Rect frame;
  int dcol, drow;
  Rect moved;
};

// The column may run from 10 - width to 80 - 10, so a frame 75 wide stops at -65 and 70, and one
// 12 wide stops at -2 on the left. The row may run from 0 to the last screen row, whatever the
// height of the frame. Each direction is clamped by itself: a step too far in one does not cancel
// the other.
TEST(MovedFrame, StopsAtEachLimit) {
  const std::vector<MoveCase> cases = {
      {kForm, 1, 0, {2, 2, 75, 19}},
      {kForm, -1, 1, {0, 3, 75, 19}},
      {kForm, 0, -2, {1, 0, 75, 19}},   // title row on the top screen row
      {kForm, 0, -3, {1, 0, 75, 19}},   // and no further
      {kForm, 0, 22, {1, 24, 75, 19}},  // title row on the bottom screen row
      {kForm, 0, 50, {1, 24, 75, 19}},
      {kForm, -66, 0, {-65, 2, 75, 19}},  // its last 10 cells still on screen
      {kForm, -500, 0, {-65, 2, 75, 19}},
      {kForm, 69, 0, {70, 2, 75, 19}},  // its first 10 cells still on screen
      {kForm, 500, 0, {70, 2, 75, 19}},
      {kForm, 500, -500, {70, 0, 75, 19}},
      {{0, 0, 12, 3}, -30, 30, {-2, 24, 12, 3}},  // the smallest frame
      {{-65, 24, 75, 19}, 1, -1, {-64, 23, 75, 19}},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(MovedFrame(c.frame, c.dcol, c.drow, kScreen), c.moved)
        << testing::PrintToString(c.frame) << " by " << c.dcol << ", " << c.drow;
  }
  // On 24 rows the title row stops one row higher.
  EXPECT_EQ(MovedFrame(kForm, 0, 22, kShortScreen), (Rect{1, 23, 75, 19}));
  EXPECT_EQ(MovedFrame({0, 0, 12, 3}, -30, 30, kShortScreen), (Rect{-2, 23, 12, 3}));
}

// Tries steps well past the limits in both directions. The result must keep the limits and the
// size, and a wish that already keeps them must be granted exactly; where a refused wish ends up
// is pinned by the table in StopsAtEachLimit.
TEST(MovedFrame, MovesFreelyWithinTheLimitsAndClampsOutside) {
  for (const Rect& screen : {kScreen, kShortScreen}) {
    for (Rect frame : {kForm, Rect{0, 0, 12, 3}, MaximizedFrame(screen)}) {
      for (int dcol = -100; dcol <= 100; ++dcol) {
        for (int drow = -30; drow <= 30; ++drow) {
          const Rect moved = MovedFrame(frame, dcol, drow, screen);
          // The frame as asked for, before any clamping.
          const Rect wanted{frame.col + dcol, frame.row + drow, frame.width, frame.height};
          ExpectWithinLimits(moved, screen);
          EXPECT_EQ(moved.width, frame.width);
          EXPECT_EQ(moved.height, frame.height);
          if (wanted.row >= 0 && wanted.row < screen.height &&
              TitleCellsOnScreen(wanted) >= kTitleCellsOnScreen) {
            EXPECT_EQ(moved, wanted);
          }
          // The EXPECT checks do not stop the test, so without this early exit one mistake could
          // be reported thousands of times. FAIL leaves the test at the first bad combination and
          // names its input.
          if (testing::Test::HasFailure()) {
            FAIL() << testing::PrintToString(frame) << " by " << dcol << ", " << drow << " on "
                   << screen.height << " rows";
          }
        }
      }
    }
  }
}

// The two numbers are changes to the width and height, not the new size.
struct SizeCase {
  Rect frame;
  int dwidth, dheight;
  Rect sized;
};

// The top left corner stays, so the room left sets the largest size: from column 1, row 2 it is 80
// - 1 = 79 by 25 - 2 = 23. An edge already past the screen may stay there but not go further: a
// frame 20 wide at column 70 stays 20 when widened, yet may shrink to 19. Narrowing also stops
// while 10 title cells are on screen, which is why the frame at column -60 with width 70 refuses
// to lose a column.
TEST(SizedFrame, KeepsTopLeftAndStopsAtTheLimits) {
  const std::vector<SizeCase> cases = {
      {kForm, -1, -1, {1, 2, 74, 18}},
      {kForm, 4, 4, {1, 2, 79, 23}},     // right and bottom edges on the screen's edges
      {kForm, 5, 5, {1, 2, 79, 23}},     // and no further
      {kForm, 60, 60, {1, 2, 79, 23}},   //
      {{0, 0, 75, 19}, 5, 6, kScreen},   // from the top left: the screen's size
      {{0, 0, 75, 19}, 6, 7, kScreen},   // and no larger
      {kForm, -63, -16, {1, 2, 12, 3}},  // the smallest
      {kForm, -64, -17, {1, 2, 12, 3}},
      {kForm, -500, 500, {1, 2, 12, 23}},
      // Moved partly off the screen: an edge past it comes in, never further out.
      {{70, 24, 20, 3}, 60, 0, {70, 24, 20, 3}},
      {{70, 24, 20, 3}, -1, 1, {70, 24, 19, 3}},
      {{70, 10, 12, 3}, -5, 0, {70, 10, 12, 3}},    // the smallest frame may still reach past
      {{-60, 2, 70, 10}, -1, 0, {-60, 2, 70, 10}},  // 10 title cells left on screen
      {{-60, 2, 70, 10}, 1, 0, {-60, 2, 71, 10}},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(SizedFrame(c.frame, c.dwidth, c.dheight, kScreen), c.sized)
        << testing::PrintToString(c.frame) << " by " << c.dwidth << ", " << c.dheight;
  }
  // On 24 rows the bottom edge stops on row 23, and a frame is 24 rows at most.
  EXPECT_EQ(SizedFrame(kForm, 5, 6, kShortScreen), (Rect{1, 2, 79, 22}));
  EXPECT_EQ(SizedFrame(kForm, 0, 5, kShortScreen), (Rect{1, 2, 75, 22}));
  // Asks for 84 by 28, which both limits cut to the 80 by 24 of the screen.
  EXPECT_EQ(SizedFrame({0, 0, 75, 19}, 9, 9, kShortScreen), kShortScreen);
}

// Keys and mouse follow one limit: the arrows take the bottom-right corner
// where a drag of that corner to the same cell takes it, on the screen or
// past it; from a frame on the screen, neither pushes an edge off it.
TEST(SizedFrame, KeysStopWhereTheMouseStops) {
  for (const Rect& screen : {kScreen, kShortScreen}) {
    // These frames lie wholly on both screens; the one at row 15 with height 9 just ends on row
    // 23. The edge checks below depend on that, since a frame that starts past an edge may keep it
    // there.
    for (Rect frame : {kForm, Rect{0, 0, 12, 3}, Rect{60, 15, 20, 9}, MaximizedFrame(screen)}) {
      for (int col = -5; col <= Grid::kColumns + 5; ++col) {
        for (int row = -5; row <= Grid::kRows + 5; ++row) {
          // The change that would bring the right and bottom edges to this cell: with the right
          // edge on column 75, column 60 asks for -15 and gives a width of 60.
          const Rect by_keys = SizedFrame(frame, col - frame.right(), row - frame.bottom(), screen);
          const Rect by_mouse =
              SizedFrameTo(frame, FrameZone::BottomRightCorner, {col, row}, screen);
          EXPECT_EQ(by_keys, by_mouse);
          ExpectWithinLimits(by_keys, screen);
          EXPECT_LT(by_keys.right(), screen.width);
          EXPECT_LT(by_keys.bottom(), screen.height);
          if (testing::Test::HasFailure()) {
            FAIL() << testing::PrintToString(frame) << " to " << col << ", " << row << " on "
                   << screen.height << " rows: keys " << testing::PrintToString(by_keys)
                   << ", mouse " << testing::PrintToString(by_mouse);
          }
        }
      }
    }
  }
}

// Only the row is corrected, to the last row of the screen. A frame that hangs below the screen
// keeps its place while its title row is visible, and one 25 high keeps that height even on 24
// rows.
TEST(FittedFrame, BringsOnlyATitleRowOffTheScreenBack) {
  EXPECT_EQ(FittedFrame(kForm, kShortScreen), kForm);
  EXPECT_EQ(FittedFrame({1, 23, 75, 19}, kShortScreen), (Rect{1, 23, 75, 19}));
  EXPECT_EQ(FittedFrame({1, 24, 75, 19}, kShortScreen), (Rect{1, 23, 75, 19}));
  EXPECT_EQ(FittedFrame({-65, 24, 75, 25}, kShortScreen), (Rect{-65, 23, 75, 25}));  // size kept
  EXPECT_EQ(FittedFrame({1, 24, 75, 19}, kScreen), (Rect{1, 24, 75, 19}));
}

// The zone names the part of the frame being held and the pointer is the screen cell it is dragged
// to, not a distance.
struct DragCase {
  Rect frame;
  FrameZone zone;
  Point pointer;
  Rect sized;
};

// The edge opposite the held one is the anchor. Dragging the left border to column 10 keeps the
// right edge on 75, so the width is 75 - 10 + 1 = 66; dragging it to 70 would leave 6, so the
// minimum of 12 puts the column at 75 - 12 + 1 = 64. The largest size works the same way: with the
// right edge on 89, a width of 80 stops the left edge at column 10. Zones that hold no edge return
// the frame unchanged.
TEST(SizedFrameTo, EdgesHeldFollowThePointerWithinTheLimits) {
  // kForm's right edge is column 75, its bottom row 20.
  const std::vector<DragCase> cases = {
      {kForm, FrameZone::BottomRightCorner, {60, 15}, {1, 2, 60, 14}},
      {kForm, FrameZone::BottomRightCorner, {79, 24}, {1, 2, 79, 23}},
      {kForm, FrameZone::BottomRightCorner, {5, 3}, {1, 2, 12, 3}},
      {kForm, FrameZone::BottomRightCorner, {200, 200}, {1, 2, 79, 23}},
      {kForm, FrameZone::RightBorder, {50, 10}, {1, 2, 50, 19}},
      {kForm, FrameZone::BottomBorder, {50, 10}, {1, 2, 75, 9}},
      {kForm, FrameZone::LeftBorder, {10, 10}, {10, 2, 66, 19}},
      {kForm, FrameZone::LeftBorder, {0, 10}, {0, 2, 76, 19}},
      {kForm, FrameZone::LeftBorder, {70, 10}, {64, 2, 12, 19}},
      {kForm, FrameZone::TopLeftCorner, {10, 5}, {10, 5, 66, 16}},
      {kForm, FrameZone::TopLeftCorner, {79, 24}, {64, 18, 12, 3}},
      {kForm, FrameZone::TopRightCorner, {40, 0}, {1, 0, 40, 21}},
      {kForm, FrameZone::BottomLeftCorner, {20, 22}, {20, 2, 56, 21}},
      {kForm, FrameZone::TopBorder, {3, 10}, {1, 10, 75, 11}},
      {{30, 0, 60, 10}, FrameZone::LeftBorder, {0, 5}, {10, 0, 80, 10}},  // at most 80 wide
      {{0, 0, 15, 25}, FrameZone::TopBorder, {0, 0}, {0, 0, 15, 25}},
      {{2, 10, 20, 25}, FrameZone::TopBorder, {0, 0}, {2, 10, 20, 25}},      // at most 25 high
      {{-60, 2, 70, 10}, FrameZone::RightBorder, {0, 5}, {-60, 2, 70, 10}},  // title kept
      {kForm, FrameZone::TitleBar, {40, 10}, kForm},
      {kForm, FrameZone::Client, {40, 10}, kForm},
      {kForm, FrameZone::MaximizeBox, {40, 10}, kForm},
      {kForm, FrameZone::Outside, {40, 10}, kForm},
  };
  for (const DragCase& c : cases) {
    EXPECT_EQ(SizedFrameTo(c.frame, c.zone, c.pointer, kScreen), c.sized)
        << testing::PrintToString(c.frame) << " " << testing::PrintToString(c.zone) << " to "
        << c.pointer.col << ", " << c.pointer.row;
  }
  // On 24 rows the bottom edge stops at row 23, and a frame is 24 rows at most.
  EXPECT_EQ(SizedFrameTo(kForm, FrameZone::BottomRightCorner, {200, 200}, kShortScreen),
            (Rect{1, 2, 79, 22}));
  EXPECT_EQ(SizedFrameTo({0, 0, 15, 24}, FrameZone::BottomBorder, {0, 30}, kShortScreen),
            (Rect{0, 0, 15, 24}));
}

// Runs each border and corner over the screen and a little past it. The table above pins exact
// results; this checks what must hold for any of them.
TEST(SizedFrameTo, AnyDragKeepsTheLimitsAndTheOppositeEdges) {
  const FrameZone zones[] = {FrameZone::LeftBorder,       FrameZone::RightBorder,
                             FrameZone::TopBorder,        FrameZone::BottomBorder,
                             FrameZone::TopLeftCorner,    FrameZone::TopRightCorner,
                             FrameZone::BottomLeftCorner, FrameZone::BottomRightCorner};
  // The last two start partly off the screen, as a move can leave them.
  const Rect frames[] = {kForm, {0, 0, 12, 3}, kScreen, {-65, 24, 75, 19}, {70, 10, 80, 25}};
  for (const Rect& screen : {kScreen, kShortScreen}) {
    for (Rect frame : frames) {
      // A frame that breaks the limits before the drag cannot be expected to keep them with its
      // opposite edges fixed. On 24 rows this leaves just kForm and the smallest frame.
      if (frame.row >= screen.height || frame.height > screen.height) continue;
      for (FrameZone zone : zones) {
        // Whether the drag holds the left edge, and below, the top edge. A corner can hold both.
        const bool left = zone == FrameZone::LeftBorder || zone == FrameZone::TopLeftCorner ||
                          zone == FrameZone::BottomLeftCorner;
        const bool top = zone == FrameZone::TopBorder || zone == FrameZone::TopLeftCorner ||
                         zone == FrameZone::TopRightCorner;
        for (int col = -2; col <= Grid::kColumns + 1; ++col) {
          for (int row = -2; row <= Grid::kRows + 1; ++row) {
            const Rect sized = SizedFrameTo(frame, zone, {col, row}, screen);
            ExpectWithinLimits(sized, screen);
            // With the left edge held, column and width change together, so it is their sum, the
            // right edge, that must stay. Otherwise the column itself must stay. The rows below
            // follow the same rule.
            if (left) {
              EXPECT_EQ(sized.right(), frame.right());
            } else {
              EXPECT_EQ(sized.col, frame.col);
            }
            if (top) {
              EXPECT_EQ(sized.bottom(), frame.bottom());
            } else {
              EXPECT_EQ(sized.row, frame.row);
            }
            if (testing::Test::HasFailure()) {
              FAIL() << testing::PrintToString(frame) << " " << testing::PrintToString(zone)
                     << " to " << col << ", " << row << " gave " << testing::PrintToString(sized)
                     << " on " << screen.height << " rows";
            }
          }
        }
      }
    }
  }
}

struct ZoneCase {
  Point p;
  FrameZone zone;
};

// The points on the title row sit on both sides of each boundary: 4 and 5, 68 and 69, 71 and 72,
// 74 and 75. The corners, boxes and title fill that row completely (1 + 3 + 64 + 3 + 3 + 1 = 75),
// so no point of it is expected to be TopBorder. The corners win over the borders that meet there.
TEST(HitZone, OfTheFormAtItsStartPlace) {
  // Columns 1..75, rows 2..20: menu box 2..4, title 5..68, minimize 69..71,
  // maximize 72..74.
  const std::vector<ZoneCase> cases = {
      {{0, 2}, FrameZone::Outside},
      {{1, 1}, FrameZone::Outside},
      {{76, 2}, FrameZone::Outside},
      {{40, 21}, FrameZone::Outside},
      {{1, 2}, FrameZone::TopLeftCorner},
      {{2, 2}, FrameZone::ControlMenuBox},
      {{4, 2}, FrameZone::ControlMenuBox},
      {{5, 2}, FrameZone::TitleBar},
      {{68, 2}, FrameZone::TitleBar},
      {{69, 2}, FrameZone::MinimizeBox},
      {{71, 2}, FrameZone::MinimizeBox},
      {{72, 2}, FrameZone::MaximizeBox},
      {{74, 2}, FrameZone::MaximizeBox},
      {{75, 2}, FrameZone::TopRightCorner},
      {{1, 3}, FrameZone::LeftBorder},
      {{1, 19}, FrameZone::LeftBorder},
      {{75, 10}, FrameZone::RightBorder},
      {{1, 20}, FrameZone::BottomLeftCorner},
      {{2, 20}, FrameZone::BottomBorder},
      {{74, 20}, FrameZone::BottomBorder},
      {{75, 20}, FrameZone::BottomRightCorner},
      {{2, 3}, FrameZone::Client},
      {{74, 19}, FrameZone::Client},
  };
  for (const ZoneCase& c : cases) {
    EXPECT_EQ(HitZone(kForm, c.p), c.zone) << "at " << c.p.col << ", " << c.p.row;
  }
}

// At the minimum width the row is 1 + 3 + 1 + 3 + 3 + 1 = 12 cells, which leaves a single title
// cell to drag by, and the height of 3 leaves one client row.
TEST(HitZone, OfTheSmallestFrame) {
  const Rect frame{0, 0, 12, 3};
  const FrameZone title_row[12] = {
      FrameZone::TopLeftCorner,  FrameZone::ControlMenuBox, FrameZone::ControlMenuBox,
      FrameZone::ControlMenuBox, FrameZone::TitleBar,       FrameZone::MinimizeBox,
      FrameZone::MinimizeBox,    FrameZone::MinimizeBox,    FrameZone::MaximizeBox,
      FrameZone::MaximizeBox,    FrameZone::MaximizeBox,    FrameZone::TopRightCorner};
  for (int col = 0; col < 12; ++col) {
    EXPECT_EQ(HitZone(frame, {col, 0}), title_row[col]) << "column " << col;
  }
  EXPECT_EQ(HitZone(frame, {5, 1}), FrameZone::Client);
  EXPECT_EQ(HitZone(frame, {0, 1}), FrameZone::LeftBorder);
  EXPECT_EQ(HitZone(frame, {11, 2}), FrameZone::BottomRightCorner);
}

// The layout holds screen columns, not offsets into the frame.
TEST(TitleLayout, OfTheFormAtItsStartPlace) {
  const TitleLayout title = LayOutTitle(kForm);
  EXPECT_EQ(title.menu_box, 2);
  EXPECT_EQ(title.title_first, 5);
  EXPECT_EQ(title.title_cells, 64);
  EXPECT_EQ(title.minimize_box, 69);
  EXPECT_EQ(title.maximize_box, 72);
  // The caption is centred in the title cells: 5 + (64 - 24) / 2 = 25. An odd spare cell goes to
  // the right, so 63 characters start at 5, and a caption longer than the room also starts at the
  // first title cell rather than over the menu box.
  EXPECT_EQ(CaptionStart(title, 24), 25);  // "   Gigglewhistleborne   " on 25..48
  EXPECT_EQ(CaptionStart(title, 0), 37);
  EXPECT_EQ(CaptionStart(title, 63), 5);
  EXPECT_EQ(CaptionStart(title, 64), 5);
  EXPECT_EQ(CaptionStart(title, 65), 5);
}

// The layout is not clipped to the screen: for a frame at column -3 the menu box starts at -2, off
// the screen.
TEST(TitleLayout, OfTheSmallestFrameLeavesOneTitleCell) {
  const TitleLayout title = LayOutTitle({-3, 7, 12, 3});
  EXPECT_EQ(title.menu_box, -2);
  EXPECT_EQ(title.title_first, 1);
  EXPECT_EQ(title.title_cells, 1);
  EXPECT_EQ(title.minimize_box, 2);
  EXPECT_EQ(title.maximize_box, 5);
  EXPECT_EQ(CaptionStart(title, 1), 1);
  EXPECT_EQ(CaptionStart(title, 24), 1);
}

// LayOutTitle and HitZone must place the boxes on the same cells, or a click on a box would act as
// a different zone. The three cells of each box are checked, and the first and last title cells,
// which are the same cell in the smallest frame.
TEST(TitleLayout, ZonesAgreeWithTheLayout) {
  for (Rect frame : {kForm, Rect{-3, 7, 12, 3}, MaximizedFrame(kScreen), Rect{10, 0, 33, 5}}) {
    const TitleLayout title = LayOutTitle(frame);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(HitZone(frame, {title.menu_box + i, frame.row}), FrameZone::ControlMenuBox);
      EXPECT_EQ(HitZone(frame, {title.minimize_box + i, frame.row}), FrameZone::MinimizeBox);
      EXPECT_EQ(HitZone(frame, {title.maximize_box + i, frame.row}), FrameZone::MaximizeBox);
    }
    EXPECT_EQ(HitZone(frame, {title.title_first, frame.row}), FrameZone::TitleBar);
    EXPECT_EQ(HitZone(frame, {title.title_first + title.title_cells - 1, frame.row}),
              FrameZone::TitleBar);
  }
}

// The client area is the frame without its one-cell border, so it starts one cell further in and
// is 2 smaller each way: the smallest frame, 12 by 3, keeps 10 by 1. A maximized frame is the
// screen itself and still has that border.
TEST(Frames, ClientAreaAndMaximized) {
  EXPECT_EQ(ClientArea(kForm), (Rect{2, 3, 73, 17}));
  EXPECT_EQ(MaximizedFrame(kScreen), (Rect{0, 0, 80, 25}));
  EXPECT_EQ(ClientArea(MaximizedFrame(kScreen)), (Rect{1, 1, 78, 23}));
  EXPECT_EQ(MaximizedFrame(kShortScreen), (Rect{0, 0, 80, 24}));
  EXPECT_EQ(ClientArea(MaximizedFrame(kShortScreen)), (Rect{1, 1, 78, 22}));
  EXPECT_EQ(ClientArea({5, 5, 12, 3}), (Rect{6, 6, 10, 1}));
}

}  // namespace
}  // namespace forms
