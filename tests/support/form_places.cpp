// The places of the first screen, from JestpaneControls.
#include "tests/support/form_places.h"

#include "screen/jestpane_form.h"

namespace test_support {

forms::Rect PlaceOf(std::uint8_t control) {
  const forms::ControlDesc& form = JestpaneControls[JestpaneForm];
  return PlaceOf(control, {form.left, form.top, form.width, form.height});
}

// The form's own place is the frame itself; a control's is shifted by 1 for the frame's border. In
// a frame at column 1, a control with left 7 stands at column 1 + 1 + 7 = 9.
forms::Rect PlaceOf(std::uint8_t control, forms::Rect frame) {
  if (control == JestpaneForm) return frame;
  const forms::ControlDesc& c = JestpaneControls.at(control);
  return {frame.col + 1 + c.left, frame.row + 1 + c.top, c.width, c.height};
}

forms::Rect InsideOf(std::uint8_t control) { return InsideOf(control, PlaceOf(JestpaneForm)); }

forms::Rect InsideOf(std::uint8_t control, forms::Rect frame) {
  forms::Rect box = PlaceOf(control, frame);
  return {box.col + 1, box.row + 1, box.width - 2, box.height - 2};
}

// A box at column 9 with width 15 gives 9 + 7 = 16; an even width gives the right one of the two
// middle cells.
int MiddleColumn(std::uint8_t control) {
  forms::Rect box = PlaceOf(control);
  return box.col + box.width / 2;
}

forms::Point ControlMenuBox(forms::Rect frame) { return {frame.col + 2, frame.row}; }

forms::Point ParkedCursor() { return {0, PlaceOf(JestpaneForm).bottom() + 1}; }

}  // namespace test_support
