// The first screen of Jestpane, and readings of its screen.
#include "tests/e2e/jestpane_session.h"

#include <algorithm>
#include <cctype>

namespace e2e {
namespace {

// The first screen with its text boxes empty and no button caption or focus.
const std::vector<std::u32string> kFormTemplate = {
    U"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    U"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    U"░┌[≡]                       Gigglewhistleborne                       [↓][↑]┐░░░░",
    U"░│                                                                         │░░░░",
    U"░│┌───────────────────────────────────────────────────────────────────────┐│░░░░",
    U"░││                                                                       ││░░░░",
    U"░│└───────────────────────────────────────────────────────────────────────┘│░░░░",
    U"░│                                                                         │░░░░",
    U"░│                                                                         │░░░░",
    U"░│┌───────────────────────────────────────────────────────────────────────┐│░░░░",
    U"░││                                                                       ││░░░░",
    U"░│└───────────────────────────────────────────────────────────────────────┘│░░░░",
    U"░│                                                                         │░░░░",
    U"░│                                                                         │░░░░",
    U"░│       ┌────────────┐            ┌───────────┐                           │░░░░",
    U"░│       │            │            │    Quit   │                           │░░░░",
    U"░│       └────────────┘            └───────────┘                           │░░░░",
    U"░│                                                                         │░░░░",
    U"░│                                                                         │░░░░",
    U"░│                       The Marrowbeckett  v 1.0                          │░░░░",
    U"░└─────────────────────────────────────────────────────────────────────────┘░░░░",
    U"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    U"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    U"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    U"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
};

// d desktop, f frame and buttons, t title, c client area, 1 Text1, 2 Text2, l Label1.
const std::vector<std::string> kFormColours = {
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "dffffttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttfffffffdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "df1111111111111111111111111111111111111111111111111111111111111111111111111fdddd",
    "df1111111111111111111111111111111111111111111111111111111111111111111111111fdddd",
    "df1111111111111111111111111111111111111111111111111111111111111111111111111fdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "df2222222222222222222222222222222222222222222222222222222222222222222222222fdddd",
    "df2222222222222222222222222222222222222222222222222222222222222222222222222fdddd",
    "df2222222222222222222222222222222222222222222222222222222222222222222222222fdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "dfcccccccffffffffffffffccccccccccccfffffffffffffcccccccccccccccccccccccccccfdddd",
    "dfcccccccffffffffffffffccccccccccccfffffffffffffcccccccccccccccccccccccccccfdddd",
    "dfcccccccffffffffffffffccccccccccccfffffffffffffcccccccccccccccccccccccccccfdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
    "dfccccccccccccccccccccccclllllllllllllllllllllllllllllcccccccccccccccccccccfdddd",
    "dfffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffdddd",
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
};

// The form's outer rectangle on the first screen.
constexpr int kFormLeft = 1, kFormTop = 2, kFormWidth = 75, kFormHeight = 19;

}  // namespace

std::ostream& operator<<(std::ostream& out, Focus focus) {
  switch (focus) {
    case Focus::Command1:
      return out << "Command1";
    case Focus::Text1:
      return out << "Text1";
    case Focus::Text2:
      return out << "Text2";
    case Focus::Command2:
      return out << "Command2";
    case Focus::Unknown:
      break;
  }
  return out << "no control";
}

LaunchOptions JestpaneOptions(const TestDir& dir, int cols, int rows) {
  LaunchOptions options;
  options.program = JESTPANE_BINARY;
  options.directory = dir.path();
  options.cols = cols;
  options.rows = rows;
  options.frozen_clock = true;
  return options;
}

std::string Field(std::string_view text) {
  std::string field(text.substr(0, kTextWidth));
  field.resize(kTextWidth, ' ');
  return field;
}

bool FormShown(const VirtualScreen& s, int dx, int dy) {
  return s.Text(25 + dx, 2 + dy, 24) == "   Gigglewhistleborne   " &&
         s.Text(25 + dx, 19 + dy, 24) == "The Marrowbeckett  v 1.0";
}

std::string Text1Line(const VirtualScreen& s, int dx, int dy) {
  return s.Text(kTextCol + dx, kText1Row + dy, kTextWidth);
}

std::string Text2Line(const VirtualScreen& s, int dx, int dy) {
  return s.Text(kTextCol + dx, kText2Row + dy, kTextWidth);
}

std::string Command1Face(const VirtualScreen& s, int dx, int dy) {
  return s.Text(10 + dx, kButtonRow + dy, 12);
}

Focus FocusOf(const VirtualScreen& s, int dx, int dy) {
  auto marked = [&](int left, int right) {
    return s.cell(left + dx, kButtonRow + dy).cp437 == 0x10 &&
           s.cell(right + dx, kButtonRow + dy).cp437 == 0x11;
  };
  TerminalCursor cursor = s.cursor();
  bool in_box =
      cursor.visible && cursor.col >= kTextCol + dx && cursor.col < kTextCol + dx + kTextWidth;
  if (marked(9, 22) && !marked(35, 47) && !cursor.visible) return Focus::Command1;
  if (marked(35, 47) && !marked(9, 22) && !cursor.visible) return Focus::Command2;
  if (marked(9, 22) || marked(35, 47)) return Focus::Unknown;
  if (in_box && cursor.row == kText1Row + dy) return Focus::Text1;
  if (in_box && cursor.row == kText2Row + dy) return Focus::Text2;
  return Focus::Unknown;
}

std::vector<std::u32string> FormGlyphs(const FormView& view) {
  std::vector<std::u32string> rows = kFormTemplate;
  Put(rows, kTextCol, kText1Row, view.question.substr(0, kTextWidth));
  Put(rows, kTextCol, kText2Row, view.text2.substr(0, kTextWidth));
  // The caption centring rule of a 14-column button: 12 columns inside.
  int n = static_cast<int>(view.caption.size());
  int start = n < 12 ? 1 + (12 - n + 1) / 2 : 1;
  Put(rows, 9 + start, kButtonRow, view.caption.substr(0, 12));
  if (view.focus == Focus::Command1) {
    rows[kButtonRow][9] = U'►';
    rows[kButtonRow][22] = U'◄';
  }
  if (view.focus == Focus::Command2) {
    rows[kButtonRow][35] = U'►';
    rows[kButtonRow][47] = U'◄';
  }
  return rows;
}

std::vector<std::string> FormColours() { return kFormColours; }

const Legend& FormLegend() {
  static const Legend legend = {
      {'d', {7, 0}},  {'f', {0, 7}},  {'t', {15, 0}}, {'c', {9, 11}},
      {'1', {1, 14}}, {'2', {4, 14}}, {'l', {3, 11}},
  };
  return legend;
}

std::vector<std::u32string> MovedGlyphs(const std::vector<std::u32string>& glyphs, int dx, int dy) {
  std::vector<std::u32string> out(glyphs.size(), std::u32string(glyphs[0].size(), U'░'));
  for (int row = kFormTop; row < kFormTop + kFormHeight; ++row)
    for (int col = kFormLeft; col < kFormLeft + kFormWidth; ++col)
      if (row + dy >= 0 && row + dy < static_cast<int>(out.size()) && col + dx >= 0 &&
          col + dx < static_cast<int>(out[0].size()))
        out[row + dy][col + dx] = glyphs[row][col];
  return out;
}

std::vector<std::string> MovedColours(const std::vector<std::string>& colours, int dx, int dy) {
  std::vector<std::string> out(colours.size(), std::string(colours[0].size(), 'd'));
  for (int row = kFormTop; row < kFormTop + kFormHeight; ++row)
    for (int col = kFormLeft; col < kFormLeft + kFormWidth; ++col)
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
  if (modes.empty() && state.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "terminal modes changed: [" << modes << "]; terminal state: [" << state << "]";
}

::testing::AssertionResult IsReport(std::string_view row, std::string_view message) {
  // The report is written over what the row showed: the cells after it may
  // still show that (the desktop's shade, or blanks).
  std::string prefix = std::string(message) + " in module JESTPANE at address ";
  bool ok =
      row.size() >= prefix.size() + 9 && row.starts_with(prefix) && row[prefix.size() + 4] == ':';
  for (std::size_t i = prefix.size(); ok && i < prefix.size() + 9; ++i)
    if (i != prefix.size() + 4)
      ok = std::isdigit(static_cast<unsigned char>(row[i])) || (row[i] >= 'A' && row[i] <= 'F');
  for (std::size_t i = prefix.size() + 9; ok && i < row.size(); ++i)
    ok = row[i] == ' ' || row[i] == '\xB0';
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << FromCp437(row) << "\" is not a report of \"" << message << "\"";
}

int RowWith(const VirtualScreen& s, std::string_view text) {
  for (int row = 0; row < s.rows(); ++row)
    if (s.Row(row).find(text) != std::string::npos) return row;
  return -1;
}

}  // namespace e2e

namespace e2e {
namespace {

struct BoxPlace {
  int left, top, width, height;
};

// Width: the text and a blank column and the frame on each side, at least
// 14; height: the lines of text and 7; centred as the runtime places it.
BoxPlace PlaceOfBox(std::string_view text) {
  int width = std::max(static_cast<int>(text.size()) + 4, 14);
  return {40 - width / 2, (25 - 7 - 1) / 2, width, 8};
}

}  // namespace

std::vector<std::u32string> MessageBoxGlyphs(std::string_view text, int rows) {
  BoxPlace box = PlaceOfBox(text);
  std::vector<std::u32string> out(static_cast<std::size_t>(rows), std::u32string(80, U'░'));
  auto line = [&](int row, char32_t left, char32_t fill, char32_t right) {
    out[box.top + row][box.left] = left;
    for (int col = 1; col < box.width - 1; ++col) out[box.top + row][box.left + col] = fill;
    out[box.top + row][box.left + box.width - 1] = right;
  };
  line(0, U'┌', U'─', U'┐');
  Put(out, box.left + 1, box.top, "[≡]");
  for (int row = 1; row < box.height - 1; ++row) line(row, U'│', U' ', U'│');
  line(box.height - 1, U'└', U'─', U'┘');
  Put(out, box.left + 2, box.top + 2, text);
  int ok = box.left + (box.width - 10) / 2;
  Put(out, ok, box.top + 4, "┌────────┐");
  Put(out, ok, box.top + 5, "►   OK   ◄");
  Put(out, ok, box.top + 6, "└────────┘");
  return out;
}

std::vector<std::string> MessageBoxColours(std::string_view text, int rows) {
  BoxPlace box = PlaceOfBox(text);
  std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(80, 'd'));
  for (int row = box.top; row < box.top + box.height; ++row)
    for (int col = box.left; col < box.left + box.width; ++col) out[row][col] = 'f';
  return out;
}

}  // namespace e2e
