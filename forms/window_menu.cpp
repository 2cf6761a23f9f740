// The window menu's items, look and keys.
#include "forms/window_menu.h"

#include <algorithm>
#include <cctype>

#include "forms/control.h"
#include "forms/draw.h"

namespace forms {

namespace {

// Places and draws the window menu, and turns keys and cell positions into a step or an item
// index. Nothing is stored here: the caller owns the items and the highlight, and passes them in
// each time. Drawing and hit testing share one layout, item i on row box.row + 1 + i, so a change
// to one must be made in the other. Every key that picks an item goes through RunItem.
constexpr Attr kAccessAttr = MakeAttr(PcColour::LightGrey, PcColour::Red);
constexpr Attr kHighlightAttr = MakeAttr(PcColour::Black, PcColour::White);
constexpr Attr kGreyedAttr = MakeAttr(PcColour::LightGrey, PcColour::DarkGrey);
constexpr Attr kGreyedHighlightAttr = MakeAttr(PcColour::Black, PcColour::DarkGrey);

}  // namespace

MenuStep RunItem(const MenuItem& item) {
  // A greyed item yields the same default step as a mere highlight move, so its command is not
  // run.
  if (!item.offered) return {};
  return {MenuStep::Kind::Run, item.command};
}

std::string_view ItemText(WindowCommand command) {
  return ItemOf(command).value_or(CommandItem{}).text;
}

std::string_view ItemKeyName(WindowCommand command) {
  return ItemOf(command).value_or(CommandItem{}).key_name;
}

std::optional<WindowCommand> CommandOfKey(Key key) {
  for (int i = 0; i < kWindowCommandCount; ++i) {
    const auto command = static_cast<WindowCommand>(i);
    if (ItemOf(command)->key == key) return command;
  }
  return std::nullopt;
}

Rect MenuRect(Point at, int item_count, const Rect& screen) {
  const int height = item_count + 2;
  // Two rows go to the border: 6 items need 8 rows, so on 25 rows the top is at most 17. The max
  // keeps the clamp's bounds in order when the menu is taller than the screen; it then starts at
  // row 0.
  return {std::clamp(at.col, 0, screen.width - kMenuWidth),
          std::clamp(at.row, 0, std::max(0, screen.height - height)), kMenuWidth, height};
}

Rect MenuUnder(const Rect& frame, const Rect& screen) {
  return MenuRect({frame.col + 1, frame.row + 1}, kWindowCommandCount, screen);
}

Rect MenuAbove(const Rect& icon, const Rect& screen) {
  // The menu's bottom border lands just above the icon: with 6 items and an icon at row 22, it
  // covers rows 14 to 21.
  return MenuRect({icon.col, icon.row - (kWindowCommandCount + 2)}, kWindowCommandCount, screen);
}

void DrawMenu(Grid& grid, const Rect& box, std::span<const MenuItem> items, int highlight) {
  grid.fill(box, Cell{' ', kFrameAttr});
  DrawBox(grid, box, kFrameAttr);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[i];
    const bool lit = i == highlight;
    const Attr attr = item.offered ? (lit ? kHighlightAttr : kFrameAttr)
                                   : (lit ? kGreyedHighlightAttr : kGreyedAttr);
    const int row = box.row + 1 + i;
    grid.fill({box.col + 1, row, box.width - 2, 1}, Cell{' ', attr});
    int key_at = -1;
    std::string text = ShownCaption(ItemText(item.command), &key_at);
    grid.write(box.col + 2, row, text, attr);
    // Drawn after the text, which would otherwise overwrite it. Highlighted and greyed rows keep a
    // single colour.
    if (key_at >= 0 && item.offered && !lit)
      grid.put(box.col + 2 + key_at, row,
               Cell{static_cast<std::uint8_t>(text[key_at]), kAccessAttr});
    std::string_view key = ItemKeyName(item.command);
    // Right-aligned with one blank before the border, since right() is the border's own column.
    grid.write(box.right() - 1 - static_cast<int>(key.size()), row, key, attr);
  }
}

MenuStep MenuKey(std::span<const MenuItem> items, int& highlight, const KeyEvent& key) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return {MenuStep::Kind::Close};
  switch (key.key) {
    case Key::Up:
      // Adding n before the modulo keeps the result from going negative: with 6 items, 0 wraps to
      // 5. Greyed items are not skipped.
      highlight = (highlight + n - 1) % n;
      return {};
    case Key::Down:
      highlight = (highlight + 1) % n;
      return {};
    case Key::Enter:
      return RunItem(items[highlight]);
    case Key::Escape:
    case Key::AltSpace:
    case Key::AltMinus:
      return {MenuStep::Kind::Close};
    case Key::Char:
      for (const MenuItem& item : items) {
        char letter = AccessKey(ItemText(item.command));
        // Case is ignored, and the first item with a matching letter wins.
        if (std::tolower(static_cast<unsigned char>(letter)) == std::tolower(key.ch))
          return RunItem(item);
      }
      return {};
    default:
      if (auto command = CommandOfKey(key.key))
        for (const MenuItem& item : items)
          if (item.command == *command) return RunItem(item);
      return {};
  }
}

int MenuItemAt(const Rect& box, std::span<const MenuItem> items, Point p) {
  // The top border gives -1 and the first item 0. Greyed items count as hits too.
  const int i = p.row - box.row - 1;
  if (!box.contains(p) || i < 0 || i >= static_cast<int>(items.size()) || p.col == box.col ||
      p.col == box.right())
    return -1;
  return i;
}

}  // namespace forms
