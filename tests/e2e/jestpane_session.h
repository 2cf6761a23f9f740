// Running Jestpane end to end: its launch, and what its screen should show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/joke_model.h"
#include "tests/e2e/pictures.h"
#include "tests/support/first_screen.h"
#include "tests/support/form_places.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/scratch_dir.h"

namespace e2e {

using test_support::Duration;
using test_support::ExitStatus;
using test_support::Focus;
using test_support::FormView;
using test_support::kDeadline;
using test_support::LaunchOptions;
using test_support::PtyTerminal;
using test_support::ScratchDir;

// Where things stand on the first screen (the form at its first place), from
// the form's description.
inline const int kTitleRow = test_support::PlaceOf(JestpaneForm).row;   // the form's title row
inline const int kTitleCol = test_support::MiddleColumn(JestpaneForm);  // within its title
inline const int kText1Row = test_support::InsideOf(Text1).row;  // the rows inside the text boxes
inline const int kText2Row = test_support::InsideOf(Text2).row;
inline const int kTextCol = test_support::InsideOf(Text1).col;  // the first column inside them
inline const int kTextWidth = test_support::InsideOf(Text1).width;
inline const int kText2ClickCol = kTextCol + 17;  // in Text2's prompt, where clicks type into it
inline const int kButtonRow = test_support::InsideOf(Command1).row;  // the face row of both buttons
inline const int kCommand1ClickCol = test_support::MiddleColumn(Command1);  // where clicks go
inline const int kCommand2ClickCol = test_support::MiddleColumn(Command2);
inline const int kParkedRow = test_support::ParkedCursor().row;  // where the hidden cursor waits

// Options for a run in `dir`, with the frozen clock.
LaunchOptions JestpaneOptions(const ScratchDir& dir, int cols = 80, int rows = 25);

// A text as the middle row of a text box shows it: padded with blanks to 71.
std::string Field(std::string_view text);

// Readings of the screen, for the form at its first place moved by (dx, dy).
bool FormShown(const VirtualScreen& screen, int dx = 0, int dy = 0);
std::string Text1Line(const VirtualScreen& screen, int dx = 0, int dy = 0);
std::string Text2Line(const VirtualScreen& screen, int dx = 0, int dy = 0);
std::string Command1Face(const VirtualScreen& screen, int dx = 0, int dy = 0);  // inside its frame
Focus FocusOf(const VirtualScreen& screen, int dx = 0, int dy = 0);

// The screen of the form in a given state, as glyphs and as colour letters
// (FormLegend), from the picture of the first screen.
using test_support::FormColours;
using test_support::FormGlyphs;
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

// The message box of one line of text on the desktop: its frame, the middle
// of its OK button's face (where a test clicks it), and the screen with it as
// glyphs (with its OK button focused) and colours ('f', FormLegend).
forms::Rect MessageBoxPlace(std::string_view text);
forms::Point MessageBoxOk(std::string_view text);
std::vector<std::u32string> MessageBoxGlyphs(std::string_view text, int rows = 25);
std::vector<std::string> MessageBoxColours(std::string_view text, int rows = 25);

}  // namespace e2e
