// The renderer: turns screen-model frames into the bytes that show them on a terminal.
#pragma once

#include <array>
#include <string>

#include "forms/display.h"
#include "forms/grid.h"
#include "forms/terminal/colours.h"
#include "forms/terminal/sequence.h"

namespace forms::terminal {

// The terminal's abilities that the renderer uses, as its terminfo entry
// gives them (padding already removed). Strings that take parameters are
// terminfo templates, worked out once (see sequence.h). An empty string means
// "absent"; only move is required.
struct Capabilities {
  std::string erase_all;         // clear: erase everything, cursor home
  std::string erase_rest;        // ed: erase from the cursor on (with cup 0,0 when clear is absent)
  std::string erase_line;        // el: erase to the end of the line
  std::string erase_cells;       // ech: erase a number of cells from the cursor on
  std::string repeat;            // rep: a character, written a number of times
  std::string move;              // cup
  std::string move_to_column;    // hpa
  std::string move_right;        // cuf (with a count)
  std::string line_start;        // cr
  std::string line_down;         // cud1
  std::string attributes_off;    // sgr0
  std::string foreground;        // setaf
  std::string background;        // setab
  std::string bold;              // bold
  std::string reverse;           // rev
  std::string show_cursor;       // the part of cnorm that only shows the cursor
  std::string hide_cursor;       // the part of civis that only hides it
  std::string auto_margins_off;  // rmam
  std::string auto_margins_on;   // smam
  int colours = 0;               // colors
  bool auto_margins = false;     // am: writing the last column moves to the next row
  bool margin_glitch = false;    // xenl: ... but only when the next character comes
  bool erase_in_colour = false;  // bce: erased cells take the pen's background
};

// Which runs of one glyph the terminal has shown it repeats (rep): those of
// ASCII characters and those of every other glyph, apart. None until proven.
struct RepeatProof {
  bool ascii = false;
  bool other = false;
};

// Keeps what the terminal shows and works out, for each new frame, the bytes
// that bring it up to date: only the cells that changed, the cheapest cursor
// moves between them, colour changes only where the pen changes (in one SGR
// where the description's pen strings are SGRs), and the cursor put where
// the runtime wants it. A run of equal cells goes out as the cheapest of
// writing it, writing one character and repeating it (rep, for the glyphs
// the terminal has proven it repeats), or, for blanks, erasing it (ech, or el
// at the end of the row) where erased cells take the pen's colours (bce); a
// frame drawn afresh starts from a screen cleared to its commonest blank.
// Without those abilities every cell is written.
//
// The screen model (80 x 25, or 80 x 24) stands at the terminal's top left. A larger
// terminal shows the rest blank; a smaller one shows the part that fits, and
// nothing is ever written past its last column or row. On a terminal whose
// bottom-right cell would scroll the screen when written (auto margins without
// the margin glitch), that cell is written with auto margins switched off, or
// left out when they cannot be.
class Renderer {
 public:
  // `utf8`: glyphs go out as UTF-8; otherwise as plain ASCII look-alikes.
  Renderer(Capabilities caps, bool utf8, int columns, int rows);

  // The terminal's size changed: the next frame clears and draws everything.
  void Resize(int columns, int rows);

  // What the terminal shows is no longer known (after a stop, say): the next
  // frame clears and draws everything.
  void Invalidate();

  // From the next frame on, rep is used for the runs that `proof` names
  // (where the description has rep at all).
  void SetRepeatProof(RepeatProof proof);

  // The bytes to write for one frame: all of them, for one write.
  std::string Render(const Grid& grid, const Cursor& cursor);

 private:
  struct Place {
    int col = 0;
    int row = 0;
    bool known = false;
    // The row was written up to its last column, and the terminal waits for
    // the next character to wrap (auto margins with the margin glitch).
    bool past_end = false;
  };

  void MoveTo(std::string& out, const Grid& grid, int col, int row);
  std::string Absolute(int col, int row) const;
  bool AlongRow(std::string& best, const std::string& lead, Place from, const Grid& grid, int col,
                int row) const;
  void Advance(int cells);
  bool Repeats(const std::string& glyph) const;
  void SetPen(std::string& out, const Pen& want);
  void PutCell(std::string& out, const Cell& cell, int col, int row);
  void PutRun(std::string& out, const Grid& grid, int row, int from, int to);
  bool RisksScroll(int col, int row) const;
  bool Erasable(const Cell& cell) const;
  void Clear(std::string& out, const Grid& grid, int cols, int rows);
  static const std::string& Colour(std::array<std::string, 16>& made, const std::string& pattern,
                                   int colour);

  Capabilities caps_;
  ColourDepth depth_;
  int columns_;
  int rows_;
  std::array<std::string, 256> glyphs_;
  Sequence move_, move_to_column_, move_right_, erase_cells_;
  Sequence repeat_;  // the part of rep behind the character: repeat it n more times
  RepeatProof proof_;
  bool ansi_move_ = false;  // cup is ECMA-48's, whose column may be left out when it is the first
  std::array<std::string, 16> foreground_, background_;  // setaf and setab, as made

  // What the terminal shows; meaningless while redraw_ is set.
  Grid shown_;
  bool redraw_ = true;
  Place place_;  // where the terminal's cursor is now
  Pen pen_;      // the terminal's pen now, when pen_known_
  bool pen_known_ = false;
  bool cursor_visible_ = false;
  bool visibility_known_ = false;
};

}  // namespace forms::terminal
