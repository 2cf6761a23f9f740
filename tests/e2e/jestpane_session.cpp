// The first screen of Jestpane, and readings of its screen.
#include "tests/e2e/jestpane_session.h"

#include <algorithm>
#include <cctype>

namespace e2e {
namespace {

using test_support::InsideOf;
using test_support::PlaceOf;

// The form's outer box on the first screen.
const forms::Rect kForm = PlaceOf(JestpaneForm);

}  // namespace

// Arguments, terminal type and the rest stay at their defaults; a test that needs others sets them
// on the returned options before it builds its PtyTerminal.
LaunchOptions JestpaneOptions(const ScratchDir& dir, int cols, int rows) {
  LaunchOptions options;
  options.program = JESTPANE_BINARY;
  options.directory = dir.path();
  options.cols = cols;
  options.rows = rows;
  options.frozen_clock = true;
  return options;
}

// Cuts first and pads after, so the result is exactly kTextWidth long for text of any length,
// empty included. That makes it directly comparable with Text1Line and Text2Line, which read the
// same width and keep trailing blanks.
std::string Field(std::string_view text) {
  std::string field(text.substr(0, kTextWidth));
  field.resize(kTextWidth, ' ');
  return field;
}

// dx and dy are how far the form has moved from its place on the first screen; the readers below
// take them in the same sense. The desktop's last cell is not shifted with them, so a form that
// covers the bottom right cell of the screen, as a maximized one does, never counts as shown.
bool FormShown(const VirtualScreen& s, int dx, int dy) {
  // The title row holds the caption, the label stands where it belongs, and
  // the screen is drawn to its end: the frame's bottom corners and the last
  // cell of the desktop (a frame that arrives in two reads is not shown yet).
  const forms::Rect label = PlaceOf(Label1);
  // The caption may stand anywhere in the title row: only its presence is tested, not its column.
  return s.Text(kForm.col + dx, kForm.row + dy, kForm.width).find("   Gigglewhistleborne   ") !=
             std::string::npos &&
         s.Text(label.col + dx, label.row + dy, 24) == "The Marrowbeckett  v 1.0" &&
         s.cell(kForm.col + dx, kForm.bottom() + dy).cp437 == 0xC0 &&
         s.cell(kForm.right() + dx, kForm.bottom() + dy).cp437 == 0xD9 &&
         s.cell(s.cols() - 1, s.rows() - 1).cp437 == 0xB0;
}

std::string Text1Line(const VirtualScreen& s, int dx, int dy) {
  return s.Text(kTextCol + dx, kText1Row + dy, kTextWidth);
}

std::string Text2Line(const VirtualScreen& s, int dx, int dy) {
  return s.Text(kTextCol + dx, kText2Row + dy, kTextWidth);
}

std::string Command1Face(const VirtualScreen& s, int dx, int dy) {
  const forms::Rect face = InsideOf(Command1);
  return s.Text(face.col + dx, face.row + dy, face.width);
}

// Weighs two signs against each other, the marks on the buttons and the visible cursor. Where they
// contradict each other, as in a half-drawn frame, the answer is Unknown, so a wait on a certain
// focus goes on until the screen settles.
Focus FocusOf(const VirtualScreen& s, int dx, int dy) {
  // A focused button shows its marks on the sides of its face row.
  auto marked = [&](std::uint8_t button) {
    const forms::Rect box = PlaceOf(button);
    return s.cell(box.col + dx, kButtonRow + dy).cp437 == 0x10 &&
           s.cell(box.right() + dx, kButtonRow + dy).cp437 == 0x11;
  };
  TerminalCursor cursor = s.cursor();
  bool in_box =
      cursor.visible && cursor.col >= kTextCol + dx && cursor.col < kTextCol + dx + kTextWidth;
  if (marked(Command1) && !marked(Command2) && !cursor.visible) return Focus::Command1;
  if (marked(Command2) && !marked(Command1) && !cursor.visible) return Focus::Command2;
  // Reached with both buttons marked, or with one marked while the cursor is still visible. It
  // must come before the box tests, or the second case would pass for a text box's focus.
  if (marked(Command1) || marked(Command2)) return Focus::Unknown;
  if (in_box && cursor.row == kText1Row + dy) return Focus::Text1;
  if (in_box && cursor.row == kText2Row + dy) return Focus::Text2;
  return Focus::Unknown;
}

const Legend& FormLegend() {
  // Built on the first call and kept, so the returned reference stays valid for the rest of the
  // run.
  static const Legend legend = [] {
    Legend letters;
    for (const auto& [letter, pair] : test_support::FormColourLetters())
      letters[letter] = {pair.foreground, pair.background};
    return letters;
  }();
  return legend;
}

// Expects at least one row, and rows that cover the form's place on the first screen. Only the
// form's cells are copied, over a fresh desktop; those that would land outside the screen are
// dropped, so a form pushed partly off an edge is cut there.
std::vector<std::u32string> MovedGlyphs(const std::vector<std::u32string>& glyphs, int dx, int dy) {
  std::vector<std::u32string> out(glyphs.size(), std::u32string(glyphs[0].size(), U'░'));
  for (int row = kForm.row; row <= kForm.bottom(); ++row)
    for (int col = kForm.col; col <= kForm.right(); ++col)
      if (row + dy >= 0 && row + dy < static_cast<int>(out.size()) && col + dx >= 0 &&
          col + dx < static_cast<int>(out[0].size()))
        out[row + dy][col + dx] = glyphs[row][col];
  return out;
}

// Same move as MovedGlyphs, with the letter d for the desktop's colours; the two must stay in step
// to describe one screen.
std::vector<std::string> MovedColours(const std::vector<std::string>& colours, int dx, int dy) {
  std::vector<std::string> out(colours.size(), std::string(colours[0].size(), 'd'));
  for (int row = kForm.row; row <= kForm.bottom(); ++row)
    for (int col = kForm.col; col <= kForm.right(); ++col)
      if (row + dy >= 0 && row + dy < static_cast<int>(out.size()) && col + dx >= 0 &&
          col + dx < static_cast<int>(out[0].size()))
        out[row + dy][col + dx] = colours[row][col];
  return out;
}

::testing::AssertionResult Cleared(const VirtualScreen& s) {
  for (int row = 0; row < s.rows(); ++row)
    for (int col = 0; col < s.cols(); ++col) {
      ScreenCell cell = s.cell(col, row);
      if (cell.code != U' ' || cell.colours != Colours{})
        return ::testing::AssertionFailure()
               << "column " << col << ", row " << row << " is not a blank in the default colours ("
               << cell.colours.fg << " on " << cell.colours.bg << "):\n"
               << s.Dump();
    }
  TerminalCursor cursor = s.cursor();
  if (cursor != TerminalCursor{0, 0, true})
    return ::testing::AssertionFailure() << "the cursor is not visible at the top left:\n"
                                         << s.Dump();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Restored(const PtyTerminal& t) {
  std::string modes = t.TermiosChanges();
  std::string state = t.ModesLeftChanged();
  // Both must be empty: the first tells of line settings such as ECHO, the second of what escape
  // sequences switched, such as a hidden cursor. While the program runs in raw mode the first is
  // not empty, so ask after its end.
  if (modes.empty() && state.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "terminal modes changed: [" << modes << "]; terminal state: [" << state << "]";
}

::testing::AssertionResult IsReport(std::string_view row, std::string_view message) {
  // The report is written over what the row showed: the cells after it may
  // still show that (the desktop's shade, or blanks).
  std::string prefix = std::string(message) + " in module JESTPANE at address ";
  // The address takes 9 characters, four hex digits, a colon and four more, as in 1234:ABCD. The
  // length is tested first because the index of the colon relies on it.
  bool ok =
      row.size() >= prefix.size() + 9 && row.starts_with(prefix) && row[prefix.size() + 4] == ':';
  // Upper-case digits only; the colon's place, already tested, is skipped.
  for (std::size_t i = prefix.size(); ok && i < prefix.size() + 9; ++i)
    if (i != prefix.size() + 4)
      ok = std::isdigit(static_cast<unsigned char>(row[i])) || (row[i] >= 'A' && row[i] <= 'F');
  for (std::size_t i = prefix.size() + 9; ok && i < row.size(); ++i)
    ok = row[i] == ' ' || row[i] == '\xB0';
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << FromCp437(row) << "\" is not a report of \"" << message << "\"";
}

// Gives the topmost match, or -1 when no row has the text.
int RowWith(const VirtualScreen& s, std::string_view text) {
  for (int row = 0; row < s.rows(); ++row)
    if (s.Row(row).find(text) != std::string::npos) return row;
  return -1;
}

}  // namespace e2e

namespace e2e {

// Width: the text and a blank column and the frame on each side, at least
// 14; height: the lines of text and 7; centred as the runtime places it.
forms::Rect MessageBoxPlace(std::string_view text) {
  // A text of 20 characters gives a width of 24 and a left edge at 40 - 12 = 28; one of 2 would
  // give 6 and is raised to 14.
  int width = std::max(static_cast<int>(text.size()) + 4, 14);
  // The height is for a single line of text, 1 + 7 = 8. The top is 17 / 2, rounded down to 8, so
  // the box fills rows 8 to 15.
  return {40 - width / 2, (25 - 7 - 1) / 2, width, 8};
}

namespace {

// OK's left edge: the button is 10 cells wide, centred in the box.
int OkColumn(const forms::Rect& box) { return box.col + (box.width - 10) / 2; }

}  // namespace

// A cell inside the button, on the middle one of its three rows, as MessageBoxGlyphs draws it.
forms::Point MessageBoxOk(std::string_view text) {
  forms::Rect box = MessageBoxPlace(text);
  return {OkColumn(box) + 5, box.row + 5};
}

// Needs rows of at least 16, as the box ends on row 15, and a text of at most 76 characters: with
// its 4 extra columns that fills the 80 columns, and a longer one would be written past the row's
// end.
std::vector<std::u32string> MessageBoxGlyphs(std::string_view text, int rows) {
  forms::Rect box = MessageBoxPlace(text);
  std::vector<std::u32string> out(static_cast<std::size_t>(rows), std::u32string(80, U'░'));
  // Here row counts from the top of the box, not of the screen.
  auto line = [&](int row, char32_t left, char32_t fill, char32_t right) {
    out[box.row + row][box.col] = left;
    for (int col = 1; col < box.width - 1; ++col) out[box.row + row][box.col + col] = fill;
    out[box.row + row][box.col + box.width - 1] = right;
  };
  line(0, U'┌', U'─', U'┐');
  Put(out, box.col + 1, box.row, "[≡]");
  for (int row = 1; row < box.height - 1; ++row) line(row, U'│', U' ', U'│');
  line(box.height - 1, U'└', U'─', U'┘');
  Put(out, box.col + 2, box.row + 2, text);
  int ok = OkColumn(box);
  Put(out, ok, box.row + 4, "┌────────┐");
  Put(out, ok, box.row + 5, "►   OK   ◄");
  Put(out, ok, box.row + 6, "└────────┘");
  return out;
}

// Takes the same limits on text and rows as MessageBoxGlyphs. The whole box, frame and button
// included, has the one letter f.
std::vector<std::string> MessageBoxColours(std::string_view text, int rows) {
  forms::Rect box = MessageBoxPlace(text);
  std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(80, 'd'));
  for (int row = box.row; row < box.row + box.height; ++row)
    for (int col = box.col; col < box.col + box.width; ++col) out[row][col] = 'f';
  return out;
}

}  // namespace e2e
