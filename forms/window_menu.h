// The window menu: a box of commands that opens under a window's
// control-menu box (above a minimized form's icon).
//
// Its look: a single-line box in black on light grey, 23 columns wide and two
// rows higher than its items, one item per row between the borders: a blank,
// the item's text without its "&" (the access letter in red on grey), and the
// key's name ending one column before the right border. The highlight starts
// on the first offered item and is white on black; items not offered are dark grey on grey (dark
// grey on black when highlighted). For a form at column C, row R, the box's top-left corner is at
// column C + 1 (the control-menu box's first column), row R + 1, so for the main form at column 1,
// row 2 the box covers columns 2..24 and rows 3..10, with Restore on row 4 and Close on row 9. A
// box that would not fit on the screen is moved in until it does.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "forms/grid.h"
#include "forms/window.h"

namespace forms {

struct MenuItem {
  WindowCommand command = WindowCommand::Close;
  bool offered = false;
};

// The item's text with its "&" ("Mi&nimize") and its key's name ("Ctrl+F9").
std::string_view ItemText(WindowCommand command);
std::string_view ItemKeyName(WindowCommand command);

inline constexpr int kMenuWidth = 23;

// The menu's box for `item_count` items with its top-left corner wanted at
// `at`, moved onto the screen where needed.
Rect MenuRect(Point at, int item_count, const Rect& screen);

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
// A press: on an offered item runs it; elsewhere inside the box nothing;
// outside the box closes the menu.
MenuStep MenuPress(const Rect& box, std::span<const MenuItem> items, Point p);

}  // namespace forms
