// Running Jestpane end to end: its launch, and what its screen should show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/joke_model.h"
#include "tests/e2e/pictures.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/e2e/test_dir.h"

namespace e2e {

// Where things stand on the first screen (the form at column 1, row 2).
inline constexpr int kText1Row = 5;  // the middle rows of the text boxes
inline constexpr int kText2Row = 10;
inline constexpr int kTextCol = 3;  // the first column inside their borders
inline constexpr int kTextWidth = 71;
inline constexpr int kButtonRow = 15;    // the middle row of both buttons
inline constexpr int kCommand1Col = 15;  // a column on each button
inline constexpr int kCommand2Col = 41;
inline constexpr int kParkedRow = 21;  // where the hidden cursor waits

enum class Focus { Command1, Text1, Text2, Command2, Unknown };
std::ostream& operator<<(std::ostream& out, Focus focus);

// Options for a run in `dir`, with the frozen clock.
LaunchOptions JestpaneOptions(const TestDir& dir, int cols = 80, int rows = 25);

// A text as the middle row of a text box shows it: padded with blanks to 71.
std::string Field(std::string_view text);

// Readings of the screen, for the form at its first place moved by (dx, dy).
bool FormShown(const VirtualScreen& screen, int dx = 0, int dy = 0);
std::string Text1Line(const VirtualScreen& screen, int dx = 0, int dy = 0);
std::string Text2Line(const VirtualScreen& screen, int dx = 0, int dy = 0);
std::string Command1Face(const VirtualScreen& screen, int dx = 0, int dy = 0);  // inside its frame
Focus FocusOf(const VirtualScreen& screen, int dx = 0, int dy = 0);

// The screen of the form in a given state, as glyphs and as colour letters
// (FormLegend), the cursor hidden below the form.
struct FormView {
  std::string question;  // Text1's text
  std::string text2;
  std::string caption = "Answer";  // Command1's
  Focus focus = Focus::Command1;
};
std::vector<std::u32string> FormGlyphs(const FormView& view);
std::vector<std::string> FormColours();
const Legend& FormLegend();
// A picture with the form moved by (dx, dy) over the desktop.
std::vector<std::u32string> MovedGlyphs(const std::vector<std::u32string>& glyphs, int dx, int dy);
std::vector<std::string> MovedColours(const std::vector<std::string>& colours, int dx, int dy);

// Every cell blank in the default colours, the cursor visible at the top left.
::testing::AssertionResult Cleared(const VirtualScreen& screen);
// The terminal's modes and state put back as they were before the run.
::testing::AssertionResult Restored(const PtyTerminal& terminal);
// A failure report line: "<message> in module JESTPANE at address XXXX:XXXX".
::testing::AssertionResult IsReport(std::string_view row, std::string_view message);
// The first row holding `text`, or -1.
int RowWith(const VirtualScreen& screen, std::string_view text);

}  // namespace e2e

namespace e2e {

// The message box of one line of text on the desktop, as glyphs (with its
// OK button focused) over the whole screen; its colours are 'f' (FormLegend).
std::vector<std::u32string> MessageBoxGlyphs(std::string_view text, int rows = 25);
std::vector<std::string> MessageBoxColours(std::string_view text, int rows = 25);

}  // namespace e2e
