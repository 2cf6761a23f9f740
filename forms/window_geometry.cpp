// Frame limits, mouse zones and title layout.
#include "forms/window_geometry.h"

#include <algorithm>

namespace forms {
namespace {

constexpr int kBox = 3;  // each title-row box is "[", glyph, "]"

// The leftmost and rightmost columns for a frame's left edge, so that
// kTitleCellsOnScreen cells of its title row stay on screen.
int LowestLeft(int width) { return kTitleCellsOnScreen - width; }
int HighestLeft(const Rect& screen) { return screen.width - kTitleCellsOnScreen; }

int ClampWidth(int width, const Rect& screen) {
  return std::clamp(width, kMinFrameWidth, screen.width);
}
int ClampHeight(int height, const Rect& screen) {
  return std::clamp(height, kMinFrameHeight, screen.height);
}

}  // namespace

Rect MovedFrame(Rect frame, int dcol, int drow, const Rect& screen) {
  frame.col = std::clamp(frame.col + dcol, LowestLeft(frame.width), HighestLeft(screen));
  frame.row = std::clamp(frame.row + drow, 0, screen.height - 1);
  return frame;
}

Rect SizedFrame(Rect frame, int dwidth, int dheight, const Rect& screen) {
  return SizedFrameTo(frame, FrameZone::BottomRightCorner,
                      {frame.right() + dwidth, frame.bottom() + dheight}, screen);
}

Rect FittedFrame(Rect frame, const Rect& screen) {
  frame.row = std::min(frame.row, screen.height - 1);
  return frame;
}

FrameZone HitZone(Rect frame, Point p) {
  if (!frame.contains(p)) return FrameZone::Outside;
  const int left = frame.col;
  const int right = frame.right();
  if (p.row == frame.row) {
    if (p.col == left) return FrameZone::TopLeftCorner;
    if (p.col == right) return FrameZone::TopRightCorner;
    if (p.col <= left + kBox) return FrameZone::ControlMenuBox;
    if (p.col >= right - kBox) return FrameZone::MaximizeBox;
    if (p.col >= right - 2 * kBox) return FrameZone::MinimizeBox;
    return FrameZone::TitleBar;
  }
  if (p.row == frame.bottom()) {
    if (p.col == left) return FrameZone::BottomLeftCorner;
    if (p.col == right) return FrameZone::BottomRightCorner;
    return FrameZone::BottomBorder;
  }
  if (p.col == left) return FrameZone::LeftBorder;
  if (p.col == right) return FrameZone::RightBorder;
  return FrameZone::Client;
}

Rect SizedFrameTo(Rect frame, FrameZone zone, Point pointer, const Rect& screen) {
  bool left = false, right = false, top = false, bottom = false;
  switch (zone) {
    case FrameZone::LeftBorder:
      left = true;
      break;
    case FrameZone::RightBorder:
      right = true;
      break;
    case FrameZone::TopBorder:
      top = true;
      break;
    case FrameZone::BottomBorder:
      bottom = true;
      break;
    case FrameZone::TopLeftCorner:
      top = left = true;
      break;
    case FrameZone::TopRightCorner:
      top = right = true;
      break;
    case FrameZone::BottomLeftCorner:
      bottom = left = true;
      break;
    case FrameZone::BottomRightCorner:
      bottom = right = true;
      break;
    default:
      return frame;
  }
  // A pointer off the screen counts as the nearest screen cell. A moving
  // left edge may not pass the last place a moved frame may have, and a
  // moving right edge must leave the title row's last cells on screen.
  const int col = std::clamp(pointer.col, 0, screen.width - 1);
  const int row = std::clamp(pointer.row, 0, screen.height - 1);
  if (right) {
    // The keys may ask for a column past the screen, or keep one that Move
    // left past it: the right edge goes no further out than either.
    const int farthest = std::max(screen.width - 1, frame.right());
    const int to = std::clamp(pointer.col, kTitleCellsOnScreen - 1, farthest);
    frame.width = ClampWidth(to - frame.col + 1, screen);
  }
  if (left) {
    const int fixed_right = frame.right();
    frame.width = ClampWidth(fixed_right - std::min(col, HighestLeft(screen)) + 1, screen);
    frame.col = fixed_right - frame.width + 1;
  }
  if (bottom) {
    const int farthest = std::max(screen.height - 1, frame.bottom());
    frame.height = ClampHeight(std::min(pointer.row, farthest) - frame.row + 1, screen);
  }
  if (top) {
    // The new top is a screen row, and the clamps only pull it towards the
    // fixed bottom, so the title row stays on screen.
    const int fixed_bottom = frame.bottom();
    frame.height = ClampHeight(fixed_bottom - row + 1, screen);
    frame.row = fixed_bottom - frame.height + 1;
  }
  return frame;
}

Rect MaximizedFrame(const Rect& screen) { return screen; }

Rect ClientArea(Rect frame) {
  return Rect{frame.col + 1, frame.row + 1, std::max(frame.width - 2, 0),
              std::max(frame.height - 2, 0)};
}

TitleLayout LayOutTitle(Rect frame) {
  const int right = frame.right();
  return TitleLayout{
      .menu_box = frame.col + 1,
      .title_first = frame.col + 1 + kBox,
      .title_cells = std::max(frame.width - 2 - 3 * kBox, 0),
      .minimize_box = right - 2 * kBox,
      .maximize_box = right - kBox,
  };
}

Rect ControlMenuBox(Rect frame) { return Rect{LayOutTitle(frame).menu_box, frame.row, kBox, 1}; }

int CaptionStart(const TitleLayout& title, int caption_length) {
  if (caption_length > title.title_cells) return title.title_first;
  return title.title_first + (title.title_cells - caption_length) / 2;
}

}  // namespace forms
