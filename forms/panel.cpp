// Keys and mouse actions on a window's controls: focus, typing and buttons.
#include "forms/panel.h"

#include <algorithm>

#include "forms/focus.h"

namespace forms {

namespace {

// The first visible, enabled button with the setting (default or cancel), 0 for none.
int ButtonWith(const Panel& panel, bool ControlDesc::*setting) {
  // Starts at 1 because index 0 is the window itself, which leaves 0 free to mean none; the lowest
  // matching index wins.
  for (int i = 1; i < static_cast<int>(panel.controls.size()); ++i) {
    const ControlDesc& desc = panel.controls[i].desc;
    if (desc.kind == ControlKind::CommandButton && desc.*setting && desc.visible && desc.enabled)
      return i;
  }
  return 0;
}

// Whether the point lies on the part of the control that the client area
// shows (sizing may hide the rest).
bool OnShownPart(const Panel& panel, const Rect& client, int control, Point p) {
  return client.contains(p) && ControlPlace(panel.controls[control], client).contains(p);
}

}  // namespace

Rect ControlPlace(const Control& control, const Rect& client) {
  const ControlDesc& desc = control.desc;
  // With the client area at column 10, row 5, a control at left 3, top 2 starts at column 13, row
  // 7.
  return {client.col + desc.left, client.row + desc.top, desc.width, desc.height};
}

int ControlAt(const Panel& panel, const Rect& client, Point p) {
  // Counts down, so where controls overlap the highest index wins. Disabled controls are found
  // too.
  for (int i = static_cast<int>(panel.controls.size()) - 1; i > 0; --i) {
    const Control& control = panel.controls[i];
    if (control.desc.visible && ControlPlace(control, client).contains(p)) return i;
  }
  return 0;
}

bool IsLeftButtonAction(const MouseEvent& mouse) {
  if (mouse.button == MouseButton::WheelUp || mouse.button == MouseButton::WheelDown) return false;
  return mouse.action != MouseAction::Press || mouse.button == MouseButton::Left;
}

int PanelKey(Panel& panel, const KeyEvent& key) {
  // Without a focus even Esc and Enter click nothing.
  if (panel.focus <= 0) return 0;
  Control& focused = panel.controls[panel.focus];
  // Comes before the other keys so that a pasted space cannot click a focused button. The field
  // gets the character as an ordinary typed one.
  if (key.key == Key::Pasted) {
    if (focused.field) focused.field->Apply(KeyEvent{Key::Char, key.ch});
    return 0;
  }
  if (key.key == Key::Escape) return ButtonWith(panel, &ControlDesc::cancel_button);
  // A focused button skips this and is clicked in the last switch, ahead of the default button. A
  // text box's field never sees Enter, even when no default button exists.
  if (key.key == Key::Enter && !focused.is(ControlKind::CommandButton))
    return ButtonWith(panel, &ControlDesc::default_button);
  switch (key.key) {
    case Key::Tab:
      panel.focus = NextFocus(panel.controls, panel.focus, true);
      return 0;
    case Key::BackTab:
      panel.focus = NextFocus(panel.controls, panel.focus, false);
      return 0;
    default:
      break;
  }
  // Takes the arrow keys as well, so they move the focus only from a button.
  if (focused.field) {
    focused.field->Apply(key);
    return 0;
  }
  if (!focused.is(ControlKind::CommandButton)) return 0;
  switch (key.key) {
    case Key::Right:
    case Key::Down:
      panel.focus = NextFocus(panel.controls, panel.focus, true);
      return 0;
    case Key::Left:
    case Key::Up:
      panel.focus = NextFocus(panel.controls, panel.focus, false);
      return 0;
    case Key::Enter:
      return panel.focus;
    case Key::Char:
      return key.ch == ' ' ? panel.focus : 0;
    default:
      return 0;
  }
}

int PanelPress(Panel& panel, const Rect& client, Point p) {
  const int target = ControlAt(panel, client, p);
  if (target == 0) return 0;
  Control& control = panel.controls[target];
  if (!CanTakeFocus(control)) return target;  // a label: no focus, no click
  panel.focus = target;
  if (control.field) {
    // A border takes one cell before the text: client column 10, left 3 and a border put the first
    // character at column 14. A click on the border at 13 gives -1, which the clamp makes 0.
    const int first = ControlPlace(control, client).col + (control.desc.has_border ? 1 : 0);
    control.field->ClickAt(std::clamp(p.col - first, 0, TextFieldWidth(control.desc) - 1));
  } else {
    panel.held = panel.pressed = target;
  }
  return target;
}

void PanelDrag(Panel& panel, const Rect& client, Point p) {
  // Only the drawn state changes; `held` stays, so moving back onto the button presses it again.
  if (panel.held) panel.pressed = OnShownPart(panel, client, panel.held, p) ? panel.held : 0;
}

int PanelRelease(Panel& panel, const Rect& client, Point p) {
  // Copied first, since LetGo clears it whether or not the release counts as a click.
  const int held = panel.held;
  LetGo(panel);
  return held && OnShownPart(panel, client, held, p) ? held : 0;
}

}  // namespace forms
