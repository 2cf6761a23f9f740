// Readable event names, so that a failing test says what went in.
#include "forms/event.h"

namespace forms {

// Each name is given by a switch without a default, so the compiler names any
// enumerator left out (-Wswitch): the names cannot fall out of step.
std::string_view ActionName(MouseAction action) {
  switch (action) {
    case MouseAction::Press:
      return "Press";
    case MouseAction::Release:
      return "Release";
    case MouseAction::Drag:
      return "Drag";
  }
  // Reached only by a value that is no enumerator, such as a cast number. The empty name is what
  // makes the output operators below print a placeholder.
  return {};
}

// "Left" and "Right" are names of keys too; in printed events the "Mouse{" or "Key{" before them
// tells them apart.
std::string_view ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "Left";
    case MouseButton::Middle:
      return "Middle";
    case MouseButton::Right:
      return "Right";
    case MouseButton::WheelUp:
      return "WheelUp";
    case MouseButton::WheelDown:
      return "WheelDown";
  }
  return {};
}

std::string_view KeyName(Key key) {
  switch (key) {
    case Key::Char:
      return "Char";
    case Key::Tab:
      return "Tab";
    case Key::BackTab:
      return "BackTab";
    case Key::Enter:
      return "Enter";
    case Key::Escape:
      return "Escape";
    case Key::Backspace:
      return "Backspace";
    case Key::Delete:
      return "Delete";
    case Key::Left:
      return "Left";
    case Key::Right:
      return "Right";
    case Key::Up:
      return "Up";
    case Key::Down:
      return "Down";
    case Key::Home:
      return "Home";
    case Key::End:
      return "End";
    case Key::CtrlF4:
      return "CtrlF4";
    case Key::CtrlF5:
      return "CtrlF5";
    case Key::CtrlF7:
      return "CtrlF7";
    case Key::CtrlF8:
      return "CtrlF8";
    case Key::CtrlF9:
      return "CtrlF9";
    case Key::CtrlF10:
      return "CtrlF10";
    case Key::AltF4:
      return "AltF4";
    case Key::AltSpace:
      return "AltSpace";
    case Key::AltMinus:
      return "AltMinus";
    case Key::CtrlC:
      return "CtrlC";
    case Key::Pasted:
      return "Pasted";
  }
  return {};
}

// Prints the bare name; the braces are added by the KeyEvent operator, which calls this one.
std::ostream& operator<<(std::ostream& out, Key key) {
  std::string_view name = KeyName(key);
  return out << (name.empty() ? "Key?" : name);
}

std::ostream& operator<<(std::ostream& out, const KeyEvent& event) {
  out << "Key{" << event.key;
  // Other keys carry no character, so Tab prints as "Key{Tab}" and the letter A as "Key{Char
  // 0x41}". The byte is widened to int because a stream would write a uint8_t as a character, and
  // std::dec is put back so that numbers written later, such as mouse columns, do not come out in
  // hexadecimal.
  if (event.key == Key::Char || event.key == Key::Pasted)
    out << " 0x" << std::hex << int{event.ch} << std::dec;
  return out << '}';
}

// Column before row, both counted from 0: "Mouse{Press Left 12,5}" is the thirteenth column of the
// sixth row.
std::ostream& operator<<(std::ostream& out, const MouseEvent& event) {
  std::string_view action = ActionName(event.action);
  std::string_view button = ButtonName(event.button);
  return out << "Mouse{" << (action.empty() ? "Action?" : action) << ' '
             << (button.empty() ? "Button?" : button) << ' ' << event.col << ',' << event.row
             << '}';
}

std::ostream& operator<<(std::ostream& out, const Event& event) {
  std::visit(
      [&out](const auto& e) {
        using Type = std::decay_t<decltype(e)>;
        // These two types have no output operator of their own. Sent to `out << e`, they would
        // convert back to an Event and call this function again without end. A new alternative of
        // Event therefore needs either a branch here or its own operator.
        if constexpr (std::is_same_v<Type, HangupEvent>)
          out << "Hangup";
        else if constexpr (std::is_same_v<Type, ResizeEvent>)
          out << "Resize";
        else
          out << e;
      },
      event);
  return out;
}

}  // namespace forms
