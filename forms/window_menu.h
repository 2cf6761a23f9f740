// The window menu: a box of commands that opens under a window's
// control-menu box (above a minimized form's icon).
//
// Its look: a single-line box in black on light grey, 23 columns wide and two
// rows higher than its items, one item per row between the borders: a blank,
// the item's text without its "&" (the access letter in red on grey), and the
// key's name ending one column before the right border. The highlight starts
// on the first offered item and is white on black; items not offered are
// dark grey on grey (dark grey on black when highlighted). Under a frame
// whose top-left corner is at column C, row R, the box's top-left corner is
// at column C + 1 (the control-menu box's first column), row R + 1, so that
// its first item stands on the second row below the title row. A box that
// would not fit on the screen is moved in until it does.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "forms/event.h"
#include "forms/grid.h"
#include "forms/window.h"

namespace forms {

// What the menu shows for a command, and the key that runs it directly.
struct CommandItem {
  std::string_view text;      // with "&" before the access letter: "Mi&nimize"
  Key key = Key::Char;        // Key::CtrlF9
  std::string_view key_name;  // as the menu shows it: "Ctrl+F9"
};

// The item of each command, in one table: a switch without a default, so
// that the compiler names a command left without its item (-Wswitch).
// None for a value that is no command.
constexpr std::optional<CommandItem> ItemOf(WindowCommand command) {
  switch (command) {
    case WindowCommand::Restore:
      return CommandItem{"&Restore", Key::CtrlF5, "Ctrl+F5"};
    case WindowCommand::Move:
      return CommandItem{"&Move", Key::CtrlF7, "Ctrl+F7"};
    case WindowCommand::Size:
      return CommandItem{"&Size", Key::CtrlF8, "Ctrl+F8"};
    case WindowCommand::Minimize:
      return CommandItem{"Mi&nimize", Key::CtrlF9, "Ctrl+F9"};
    case WindowCommand::Maximize:
      return CommandItem{"Ma&ximize", Key::CtrlF10, "Ctrl+F10"};
    case WindowCommand::Close:
      return CommandItem{"&Close", Key::CtrlF4, "Ctrl+F4"};
  }
  return std::nullopt;
}

// The menu holds every command, in the enum's order; so many of them.
inline constexpr int kWindowCommandCount = [] {
  int count = 0;
  while (ItemOf(static_cast<WindowCommand>(count))) ++count;
  return count;
}();

// The item's text with its "&" ("Mi&nimize") and its key's name ("Ctrl+F9").
std::string_view ItemText(WindowCommand command);
std::string_view ItemKeyName(WindowCommand command);

// The command whose item's key is `key` (Ctrl+F5 ... Ctrl+F10, Ctrl+F4): the
// key runs it directly, while it is offered, whether the menu is open or not.
std::optional<WindowCommand> CommandOfKey(Key key);

struct MenuItem {
  WindowCommand command = WindowCommand::Close;
  bool offered = false;
};

// Every command's item, offered where `offered(command)` says so.
template <typename Offered>
std::array<MenuItem, kWindowCommandCount> MenuItems(Offered offered) {
  std::array<MenuItem, kWindowCommandCount> items;
  for (int i = 0; i < kWindowCommandCount; ++i) {
    const auto command = static_cast<WindowCommand>(i);
    items[i] = {command, offered(command)};
  }
  return items;
}

inline constexpr int kMenuWidth = 23;

// The menu's box for `item_count` items with its top-left corner wanted at
// `at`, moved onto the screen where needed.
Rect MenuRect(Point at, int item_count, const Rect& screen);
// The box of every command's item under a frame's control-menu box, and
// above an icon, its left edge on the icon's.
Rect MenuUnder(const Rect& frame, const Rect& screen);
Rect MenuAbove(const Rect& icon, const Rect& screen);

void DrawMenu(Grid& grid, const Rect& box, std::span<const MenuItem> items, int highlight);

// What a key does in an open menu.
struct MenuStep {
  enum class Kind { Stay, Close, Run } kind = Kind::Stay;
  WindowCommand command = WindowCommand::Close;  // for Run
};
// Up and Down move `highlight` (wrapping, greyed items included); Enter runs
// the highlighted item when offered; an item's access letter or key runs it
// when offered; Esc, Alt+Space and Alt+- close the menu.
MenuStep MenuKey(std::span<const MenuItem> items, int& highlight, const KeyEvent& key);
// What a mouse action may run: an offered item's command.
MenuStep RunItem(const MenuItem& item);
// The index of the item whose row `p` lies on, between the box's borders;
// -1 for none.
int MenuItemAt(const Rect& box, std::span<const MenuItem> items, Point p);

}  // namespace forms
