// The controls of one window as the user works them: the focus, typing into
// text boxes, and command buttons pressed by key or mouse. A form's controls
// and the message box's are both panels, so a button behaves alike wherever
// it stands.
#pragma once

#include <vector>

#include "forms/control.h"
#include "forms/event.h"
#include "forms/grid.h"

namespace forms {

struct Panel {
  std::vector<Control> controls;  // [0] the window itself
  int focus = 0;                  // the focused control, 0 for none
  int held = 0;                   // the button the left mouse button went down on, 0 for none
  int pressed = 0;  // the button drawn pressed: the held one, while the pointer is on it
};

// A control's rectangle on the screen. Its place counts from the top-left
// cell of `client`, the client area of its window.
Rect ControlPlace(const Control& control, const Rect& client);

// The topmost visible control under `p`, 0 for none.
int ControlAt(const Panel& panel, const Rect& client, Point p);

// A key for the focused control. Tab and Shift+Tab move the focus, and so do
// the arrow keys while a button has it; a text box takes the editing keys;
// a paste types into a text box and does nothing else. Enter or the space bar
// click the focused button, Enter elsewhere the default button, and Esc the
// cancel button. Returns the button clicked, 0 for none.
int PanelKey(Panel& panel, const KeyEvent& key);

// A press of the left mouse button at `p`: the control under it, if it can,
// takes the focus; a text box puts its insertion point there and a button
// is held down. Returns the control under `p`, 0 for none.
int PanelPress(Panel& panel, const Rect& client, Point p);

// The pointer moved with the left button down: a held button is drawn
// pressed only while the pointer is on the part of it that the client area
// shows.
void PanelDrag(Panel& panel, const Rect& client, Point p);

// The left button released: lets go of the held button, and clicks it when
// the pointer is on it. Returns the button clicked, 0 for none.
int PanelRelease(Panel& panel, const Rect& client, Point p);

// Whether a mouse action is one of the left button's, the only one that
// presses: a release or a move ends or follows whatever that press started,
// whichever button the terminal names; the wheel does nothing.
bool IsLeftButtonAction(const MouseEvent& mouse);

// No button held or drawn pressed.
inline void LetGo(Panel& panel) { panel.held = panel.pressed = 0; }

}  // namespace forms
