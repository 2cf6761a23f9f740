// Where the form Jestpane and its controls stand on the first screen, worked
// out from the form's description (JestpaneControls), for the tests that
// click on the screen and read it back. They follow the description; the
// look itself is pinned down on its own by the README's picture of the first
// screen (first_screen.h).
#pragma once

#include <cstdint>

#include "forms/grid.h"
#include "program/controls.h"

namespace test_support {

// The form's outer box, its frame and title row included; or a control's
// box, its border included. A control's place counts from the top-left cell
// inside the form's frame.
forms::Rect PlaceOf(std::uint8_t control);

// What lies inside a control's border: a text box's line of text, a
// button's face between its focus marks.
forms::Rect InsideOf(std::uint8_t control);

// The same for the form in another frame (maximized, say): the controls keep
// their places from the top-left cell inside the frame.
forms::Rect PlaceOf(std::uint8_t control, forms::Rect frame);
forms::Rect InsideOf(std::uint8_t control, forms::Rect frame);

// The column in the middle of a control, where a test clicks it.
int MiddleColumn(std::uint8_t control);

// The middle cell of a frame's control-menu box ("[≡]", right of its top-left
// corner), where a test clicks it.
forms::Point ControlMenuBox(forms::Rect frame = PlaceOf(JestpaneForm));

// Where the cursor waits while it is hidden: column 0 of the row under the frame.
forms::Point ParkedCursor();

}  // namespace test_support
