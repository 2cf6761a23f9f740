// The renderer: a diff of frames, written as few bytes as the terminal allows.
#include "forms/terminal/renderer.h"

#include <algorithm>
#include <utility>

#include "forms/terminal/cp437.h"
#include "forms/terminal/terminfo.h"

namespace forms::terminal {
namespace {

}  // namespace

Renderer::Renderer(Capabilities caps, bool utf8, int columns, int rows) : caps_(std::move(caps)) {
  if (caps_.attributes_off.empty()) {
    // Nothing set could be undone again: draw without colours or attributes.
    caps_.foreground.clear();
    caps_.background.clear();
    caps_.bold.clear();
    caps_.reverse.clear();
  }
  depth_ = DepthFor(caps_.colours, !caps_.foreground.empty() && !caps_.background.empty());
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    glyphs_[b] = utf8 ? cp437::Utf8(cp437::ToUnicode(byte)) : std::string(1, cp437::ToAscii(byte));
  }
  Resize(columns, rows);
}

void Renderer::Resize(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  Invalidate();
}

void Renderer::Invalidate() {
  redraw_ = true;
  place_.known = false;
  pen_known_ = false;
  visibility_known_ = false;
}

// With auto margins and no margin glitch, the cursor wraps as soon as the
// last column is written; in the bottom-right cell that scrolls the screen.
bool Renderer::RisksScroll(int col, int row) const {
  return caps_.auto_margins && !caps_.margin_glitch && col == columns_ - 1 && row == rows_ - 1;
}

std::string Renderer::Render(const Grid& grid, const Cursor& cursor) {
  std::string out;
  out.reserve(redraw_ ? 8192 : 512);
  bool want_visible = cursor.visible;
  if (!want_visible && (!visibility_known_ || cursor_visible_)) out += caps_.hide_cursor;

  if (redraw_) {
    // The default pen first, so that the cleared screen takes the
    // terminal's own colours.
    out += caps_.attributes_off;
    pen_ = Pen{};
    pen_known_ = true;
    if (!caps_.erase_all.empty()) {
      out += caps_.erase_all;
    } else {
      out += Expand(caps_.move, 0, 0);
      out += caps_.erase_rest;
    }
    place_ = Place{0, 0, true};
  }

  const int cols = std::min(columns_, Grid::kColumns);
  const int rows = std::min(rows_, grid.rows());
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const Cell& cell = grid.at(col, row);
      Cell& shown = shown_.at(col, row);
      if (!redraw_ && shown == cell) continue;
      shown = cell;
      if (RisksScroll(col, row) && caps_.auto_margins_off.empty()) continue;  // cannot be shown
      MoveTo(out, grid, col, row);
      SetPen(out, PenFor(cell.attr, depth_));
      PutCell(out, cell, col, row);
    }
  }
  redraw_ = false;

  if (columns_ > 0 && rows_ > 0) {
    // A cursor that cannot be hidden rests where the runtime says it does no harm.
    const Point at = want_visible || !caps_.hide_cursor.empty() ? cursor.at : cursor.rest;
    cursor_ = Point{std::clamp(at.col, 0, columns_ - 1), std::clamp(at.row, 0, rows_ - 1)};
    MoveTo(out, grid, cursor_.col, cursor_.row);
  }
  if (want_visible && (!visibility_known_ || !cursor_visible_)) out += caps_.show_cursor;
  cursor_visible_ = want_visible;
  visibility_known_ = true;
  return out;
}

void Renderer::PutCell(std::string& out, const Cell& cell, int col, int row) {
  if (RisksScroll(col, row)) {
    out += caps_.auto_margins_off;
    out += glyphs_[cell.ch];
    out += caps_.auto_margins_on;
    place_.known = false;
    return;
  }
  out += glyphs_[cell.ch];
  // After the last column the cursor's place depends on the terminal's
  // wrapping habits: count it unknown.
  if (++place_.col >= columns_) place_.known = false;
}

// Takes the shortest of: an absolute move, a move within the row (to its
// start, to a column, or a number of columns right), the start of the next
// row, or writing the cells in between again when they already have the
// current pen.
void Renderer::MoveTo(std::string& out, const Grid& grid, int col, int row) {
  if (place_.known && place_.col == col && place_.row == row) return;
  std::string best = Expand(caps_.move, row, col);
  auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
  };
  if (place_.known && place_.row == row) {
    if (col == 0) consider(caps_.line_start);
    consider(Expand(caps_.move_to_column, col));
    if (col > place_.col) {
      consider(Expand(caps_.move_right, col - place_.col));
    }
    if (col > place_.col && col <= Grid::kColumns && row < grid.rows()) {
      std::string again;
      for (int c = place_.col; c < col; ++c) {
        const Cell& cell = grid.at(c, row);
        if (!pen_known_ || PenFor(cell.attr, depth_) != pen_) {
          again.clear();
          break;
        }
        again += glyphs_[cell.ch];
      }
      consider(std::move(again));
    }
  } else if (place_.known && place_.row + 1 == row && col == 0 && !caps_.line_start.empty() &&
             !caps_.line_down.empty()) {
    consider(caps_.line_start + caps_.line_down);
  }
  out += best;
  place_ = Place{col, row, true};
}

// Only sgr0 can take bold or reverse away, and it resets the colours too.
void Renderer::SetPen(std::string& out, const Pen& want) {
  if (pen_known_ && pen_ == want) return;
  bool reset = !pen_known_ || (pen_.bold && !want.bold) || (pen_.reverse && !want.reverse) ||
               (want.foreground < 0 && pen_.foreground >= 0) ||
               (want.background < 0 && pen_.background >= 0);
  if (reset) {
    out += caps_.attributes_off;
    pen_ = Pen{};
  }
  if (want.bold && !pen_.bold) out += caps_.bold;
  if (want.reverse && !pen_.reverse) out += caps_.reverse;
  if (want.foreground != pen_.foreground) out += Expand(caps_.foreground, want.foreground);
  if (want.background != pen_.background) out += Expand(caps_.background, want.background);
  pen_ = want;
  pen_known_ = true;
}

}  // namespace forms::terminal
