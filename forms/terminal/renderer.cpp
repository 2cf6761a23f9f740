// The renderer: a diff of frames, written as few bytes as the terminal allows.
#include "forms/terminal/renderer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "cp437/cp437.h"
#include "forms/terminal/terminfo.h"

namespace forms::terminal {
namespace {

// A frame drawn afresh clears to its commonest blank only when that spares
// the writing of at least this many cells.
constexpr int kWorthClearing = 80;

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
  move_ = Sequence(caps_.move);
  move_to_column_ = Sequence(caps_.move_to_column);
  move_right_ = Sequence(caps_.move_right);
  erase_cells_ = Sequence(caps_.erase_cells);
  repeat_ = Sequence(caps_.repeat).AfterCharacter();
  ansi_move_ = move_(0, 0) == "\033[1;1H" && move_(11, 22) == "\033[12;23H";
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

void Renderer::SetRepeatProof(RepeatProof proof) { proof_ = proof; }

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

  const int cols = std::min(columns_, Grid::kColumns);
  const int rows = std::min(rows_, grid.rows());
  if (redraw_) Clear(out, grid, cols, rows);

  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols;) {
      const Cell& cell = grid.at(col, row);
      if (!redraw_ && shown_.at(col, row) == cell) {
        ++col;
        continue;
      }
      // The run of cells that are all `cell` and all to be drawn.
      int end = col + 1;
      while (end < cols && grid.at(end, row) == cell && (redraw_ || !(shown_.at(end, row) == cell)))
        ++end;
      PutRun(out, grid, row, col, end);
      col = end;
    }
  }
  redraw_ = false;

  if (columns_ > 0 && rows_ > 0) {
    // A cursor that cannot be hidden rests where the runtime says it does no harm.
    const Point at = want_visible || !caps_.hide_cursor.empty() ? cursor.at : cursor.rest;
    MoveTo(out, grid, std::clamp(at.col, 0, columns_ - 1), std::clamp(at.row, 0, rows_ - 1));
  }
  if (want_visible && (!visibility_known_ || !cursor_visible_)) out += caps_.show_cursor;
  cursor_visible_ = want_visible;
  visibility_known_ = true;
  return out;
}

// The screen is cleared for a frame drawn afresh: to the commonest blank of
// the frame when erasing takes the pen's colours and the terminal is no
// larger than the frame (the rest of a larger one stays blank in the
// terminal's own colours); else to the terminal's own colours, with the
// default pen first. Every cell the clear leaves as the frame wants it
// counts as shown.
void Renderer::Clear(std::string& out, const Grid& grid, int cols, int rows) {
  std::array<int, 256> blanks{};
  if (caps_.erase_in_colour && columns_ <= cols && rows_ <= rows) {
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        const Cell& cell = grid.at(col, row);
        if (cell.ch == ' ') ++blanks[cell.attr];
      }
    }
    for (int attr = 0; attr < 256; ++attr) {
      if (blanks[attr] > 0 && !Erasable(Cell{' ', static_cast<Attr>(attr)})) blanks[attr] = 0;
    }
  }
  auto commonest = std::max_element(blanks.begin(), blanks.end());
  bool coloured = *commonest >= kWorthClearing;
  Cell blank{' ', static_cast<Attr>(commonest - blanks.begin())};
  // The pen starts from sgr0, in one SGR with the blank's colours where the
  // description allows.
  pen_known_ = false;
  SetPen(out, coloured ? PenFor(blank.attr, depth_) : Pen{});
  if (!caps_.erase_all.empty()) {
    out += caps_.erase_all;
  } else {
    move_.AppendTo(out, 0, 0);
    out += caps_.erase_rest;
  }
  place_ = Place{0, 0, true};
  if (!coloured) return;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) shown_.at(col, row) = blank;
  }
  redraw_ = false;
}

// A blank that erasing can make: erased cells take the pen's colours (and
// no attribute) where the terminal says so, its own colours elsewhere.
bool Renderer::Erasable(const Cell& cell) const {
  if (glyphs_[cell.ch] != " ") return false;
  Pen pen = PenFor(cell.attr, depth_);
  if (pen.bold || pen.reverse) return false;
  return caps_.erase_in_colour || pen == Pen{};
}

// Cells `from` to `to` of `row`, all the same, written out, written once and
// repeated, or erased, whichever takes the fewest bytes; the move there and
// the pen are the same for each.
void Renderer::PutRun(std::string& out, const Grid& grid, int row, int from, int to) {
  const Cell& cell = grid.at(from, row);
  for (int col = from; col < to; ++col) shown_.at(col, row) = cell;
  const std::string& glyph = glyphs_[cell.ch];
  int n = to - from;
  // Erasing moves no cursor, so it may reach the bottom-right cell safely.
  std::size_t erase = SIZE_MAX;
  std::string erasing;
  if (Erasable(cell)) {
    if (to == columns_ && !caps_.erase_line.empty()) {
      erasing = caps_.erase_line;
    } else if (!erase_cells_.empty()) {
      erase_cells_.AppendTo(erasing, n);
    }
    if (!erasing.empty()) erase = erasing.size();
  }
  bool risky = RisksScroll(to - 1, row);
  int plain = risky ? n - 1 : n;  // cells that can be written in the run
  std::size_t write = static_cast<std::size_t>(plain) * glyph.size();
  std::string repeating;
  // libvterm (vim's and neovim's terminals) takes a repeat that stops right
  // before the last column for one that filled it, and wraps the next
  // character: such a run repeats one cell less and writes its last one.
  bool short_of_edge = from + plain == columns_ - 1;
  if (plain > 2 && Repeats(glyph)) {
    repeat_.AppendTo(repeating, short_of_edge ? plain - 1 : plain);
    if (short_of_edge) repeating += glyph;
  }
  std::size_t repeat = repeating.empty() ? SIZE_MAX : glyph.size() + repeating.size();
  if (erase < std::min(write, repeat) || (risky && erase != SIZE_MAX)) {
    MoveTo(out, grid, from, row);
    SetPen(out, PenFor(cell.attr, depth_));
    out += erasing;
    return;
  }
  if (plain > 0) {
    MoveTo(out, grid, from, row);
    SetPen(out, PenFor(cell.attr, depth_));
    if (repeat < write) {
      out += glyph;
      out += repeating;
    } else {
      for (int k = 0; k < plain; ++k) out += glyph;
    }
    Advance(plain);
  }
  if (risky && !caps_.auto_margins_off.empty()) {  // else it cannot be shown
    MoveTo(out, grid, to - 1, row);
    SetPen(out, PenFor(cell.attr, depth_));
    PutCell(out, cell, to - 1, row);
  }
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
  Advance(1);
}

// After the last column the cursor's place depends on the terminal's
// wrapping habits. Where the description says that it waits for the next
// character to wrap (am with xenl), a carriage return takes it to the start
// of the same row, as it does in the terminals that have the margin glitch
// (the VT100 and those that follow it); elsewhere it is unknown.
void Renderer::Advance(int cells) {
  place_.col += cells;
  if (place_.col < columns_) return;
  if (caps_.auto_margins && caps_.margin_glitch) {
    place_.past_end = true;
  } else {
    place_.known = false;
  }
}

// Whether the terminal has proven that it repeats runs of this glyph.
bool Renderer::Repeats(const std::string& glyph) const {
  if (repeat_.empty()) return false;
  bool ascii = glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80;
  return ascii ? proof_.ascii : proof_.other;
}

// Takes the shortest of: an absolute move, a move within the row (to its
// start, to a column, or a number of columns right), the start of the next
// row, or writing the cells in between again when they already have the
// current pen. From past the end of a row, where terminals differ in what
// a relative move does, the way starts with a carriage return.
void Renderer::MoveTo(std::string& out, const Grid& grid, int col, int row) {
  if (place_.known && !place_.past_end && place_.col == col && place_.row == row) return;
  std::string best = Absolute(col, row);
  if (place_.known) {
    Place from = place_;
    std::string lead;
    if (from.past_end) {
      lead = caps_.line_start;
      from = Place{0, from.row, !lead.empty()};
    }
    if (from.known && from.row + 1 == row && !caps_.line_down.empty() &&
        (from.col == 0 || !caps_.line_start.empty())) {
      // A line feed goes only at a row's start: the tty may send it as CR LF
      // (output processing) or not, and either way it lands there.
      std::string down = lead + (from.col == 0 ? "" : caps_.line_start) + caps_.line_down;
      AlongRow(best, down, Place{0, row, true}, grid, col, row);
    }
    if (from.known && from.row == row) AlongRow(best, lead, from, grid, col, row);
  }
  out += best;
  place_ = Place{col, row, true};
}

// cup, with the column left out where it is the first and cup is ECMA-48's
// (its parameters default to 1).
std::string Renderer::Absolute(int col, int row) const {
  if (!ansi_move_ || col != 0) return move_(row, col);
  std::string out = "\033[";
  if (row > 0) AppendNumber(out, row + 1);
  return out + "H";
}

// Puts into `best` the shortest of `lead` followed by each way from `from`
// to `col` on the same row, when shorter; whether any way was shorter.
bool Renderer::AlongRow(std::string& best, const std::string& lead, Place from, const Grid& grid,
                        int col, int row) const {
  bool shorter = false;
  auto consider = [&](const std::string& way) {
    if (lead.size() + way.size() >= best.size() || (lead.empty() && way.empty())) return;
    best = lead + way;
    shorter = true;
  };
  if (from.col == col) {
    consider("");
    return shorter;
  }
  if (col == 0) consider(caps_.line_start);
  if (!move_to_column_.empty()) consider(move_to_column_(col));
  if (col > from.col && !move_right_.empty()) consider(move_right_(col - from.col));
  if (col > from.col && col <= Grid::kColumns && row < grid.rows() && pen_known_) {
    std::string again;
    for (int c = from.col; c < col; ++c) {
      const Cell& cell = grid.at(c, row);
      if (PenFor(cell.attr, depth_) != pen_) return shorter;
      again += glyphs_[cell.ch];
    }
    consider(again);
  }
  return shorter;
}

// Pens use the ANSI colours 0 to 15 only: each one's string is made the
// first time it is wanted.
const std::string& Renderer::Colour(std::array<std::string, 16>& made, const std::string& pattern,
                                    int colour) {
  std::string& s = made[colour & 15];
  if (s.empty()) s = Expand(pattern, colour & 15);
  return s;
}

// Only sgr0 can take bold or reverse away, and it resets the colours too.
void Renderer::SetPen(std::string& out, const Pen& want) {
  if (pen_known_ && pen_ == want) return;
  bool reset = !pen_known_ || (pen_.bold && !want.bold) || (pen_.reverse && !want.reverse) ||
               (want.foreground < 0 && pen_.foreground >= 0) ||
               (want.background < 0 && pen_.background >= 0);
  JoinedSgr sgr(out);
  if (reset) {
    sgr.Add(caps_.attributes_off);
    pen_ = Pen{};
  }
  if (want.bold && !pen_.bold) sgr.Add(caps_.bold);
  if (want.reverse && !pen_.reverse) sgr.Add(caps_.reverse);
  if (want.foreground != pen_.foreground)
    sgr.Add(Colour(foreground_, caps_.foreground, want.foreground));
  if (want.background != pen_.background)
    sgr.Add(Colour(background_, caps_.background, want.background));
  pen_ = want;
  pen_known_ = true;
}

}  // namespace forms::terminal
