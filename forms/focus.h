// Which control takes the focus: the tab order of a form's controls.
#pragma once

#include <vector>

#include "forms/control.h"

namespace forms {

// A control can take the focus when it is a button or a text box, visible
// and enabled. A label never takes it.
bool CanTakeFocus(const Control& control);

// The control that gets the focus when the form is shown: the lowest tab
// index among the tab stops that can take it; failing that, the lowest
// among all that can. 0 when none can.
int FirstFocus(const std::vector<Control>& controls);

// The next (or, backwards, the previous) tab stop after `current` in tab-index
// order, wrapping around. `current` when no other control qualifies.
int NextFocus(const std::vector<Control>& controls, int current, bool forward);

}  // namespace forms
