// Readable event names, so that a failing test says what went in.
#include "forms/event.h"

namespace forms {

std::ostream& operator<<(std::ostream& out, Key key) {
  // clang-format off
  static constexpr const char* kNames[] = {
      "Char", "Tab", "BackTab", "Enter", "Escape", "Backspace", "Delete",
      "Left", "Right", "Up", "Down", "Home", "End",
      "CtrlF4", "CtrlF5", "CtrlF7", "CtrlF8", "CtrlF9", "CtrlF10", "AltF4",
      "AltSpace", "AltMinus", "CtrlC", "Pasted"};
  // clang-format on
  auto i = static_cast<std::size_t>(key);
  return out << (i < std::size(kNames) ? kNames[i] : "Key?");
}

std::ostream& operator<<(std::ostream& out, const KeyEvent& event) {
  out << "Key{" << event.key;
  if (event.key == Key::Char || event.key == Key::Pasted)
    out << " 0x" << std::hex << int{event.ch} << std::dec;
  return out << '}';
}

std::ostream& operator<<(std::ostream& out, const MouseEvent& event) {
  static constexpr const char* kActions[] = {"Press", "Release", "Drag"};
  static constexpr const char* kButtons[] = {"Left", "Middle", "Right", "WheelUp", "WheelDown"};
  return out << "Mouse{" << kActions[static_cast<int>(event.action)] << ' '
             << kButtons[static_cast<int>(event.button)] << ' ' << event.col << ',' << event.row
             << '}';
}

std::ostream& operator<<(std::ostream& out, const Event& event) {
  std::visit(
      [&out](const auto& e) {
        using Type = std::decay_t<decltype(e)>;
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
