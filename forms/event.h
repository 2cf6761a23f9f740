// Input events as the runtime sees them, already decoded from the terminal.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <variant>

namespace forms {

// clang-format off
enum class Key : std::uint8_t {
  Char,  // a printable character; KeyEvent::ch holds its code-page-437 byte (Space is ' ')
  Tab, BackTab, Enter, Escape, Backspace, Delete,
  Left, Right, Up, Down, Home, End,
  CtrlF4, CtrlF5, CtrlF7, CtrlF8, CtrlF9, CtrlF10, AltF4,
  AltSpace, AltMinus,  // open the window menu
  CtrlC,               // the interrupt key, typed at the keyboard
  Pasted,              // a character of a paste, ch as for Char: it types into a text box only
};
// clang-format on

struct KeyEvent {
  Key key = Key::Char;
  std::uint8_t ch = 0;  // Char and Pasted only
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseAction : std::uint8_t { Press, Release, Drag };
enum class MouseButton : std::uint8_t { Left, Middle, Right, WheelUp, WheelDown };

// Columns and rows count from 0 at the screen's top left.
struct MouseEvent {
  MouseAction action = MouseAction::Press;
  MouseButton button = MouseButton::Left;
  int col = 0;
  int row = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// The input is gone for good (the terminal hung up, or a test script ran dry).
struct HangupEvent {
  friend bool operator==(const HangupEvent&, const HangupEvent&) = default;
};

// The screen changed its number of rows (the display's ScreenRows says how
// many it has now): the runtime lays everything out again and redraws.
struct ResizeEvent {
  friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

using Event = std::variant<KeyEvent, MouseEvent, HangupEvent, ResizeEvent>;

// The key's name as written above ("CtrlF4"); empty for a value that is no
// key, such as a byte cast to Key.
std::string_view KeyName(Key key);

// The names of mouse actions and buttons ("Press", "WheelUp"), likewise empty
// for a value that is no enumerator.
std::string_view ActionName(MouseAction action);
std::string_view ButtonName(MouseButton button);

std::ostream& operator<<(std::ostream& out, Key key);
std::ostream& operator<<(std::ostream& out, const KeyEvent& event);
std::ostream& operator<<(std::ostream& out, const MouseEvent& event);
std::ostream& operator<<(std::ostream& out, const Event& event);

}  // namespace forms
