// The window menu's items, look and keys.
#include "forms/window_menu.h"

#include <algorithm>
#include <cctype>

#include "forms/control.h"
#include "forms/draw.h"

namespace forms {

namespace {

struct ItemName {
  std::string_view text;
  std::string_view key;
};

constexpr ItemName kNames[kWindowCommandCount] = {
    {"&Restore", "Ctrl+F5"},  {"&Move", "Ctrl+F7"},      {"&Size", "Ctrl+F8"},
    {"Mi&nimize", "Ctrl+F9"}, {"Ma&ximize", "Ctrl+F10"}, {"&Close", "Ctrl+F4"},
};

constexpr Attr kAccessAttr = MakeAttr(kLightGrey, kRed);
constexpr Attr kHighlightAttr = MakeAttr(kBlack, kWhite);
constexpr Attr kGreyedAttr = MakeAttr(kLightGrey, kDarkGrey);
constexpr Attr kGreyedHighlightAttr = MakeAttr(kBlack, kDarkGrey);

const ItemName& NameOf(WindowCommand command) { return kNames[static_cast<int>(command)]; }

MenuStep Run(const MenuItem& item) {
  if (!item.offered) return {};
  return {MenuStep::Kind::Run, item.command};
}

}  // namespace

std::string_view ItemText(WindowCommand command) { return NameOf(command).text; }
std::string_view ItemKeyName(WindowCommand command) { return NameOf(command).key; }

Rect MenuRect(Point at, int item_count, const Rect& screen) {
  const int height = item_count + 2;
  return {std::clamp(at.col, 0, screen.width - kMenuWidth),
          std::clamp(at.row, 0, std::max(0, screen.height - height)), kMenuWidth, height};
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
    if (key_at >= 0 && item.offered && !lit)
      grid.put(box.col + 2 + key_at, row,
               Cell{static_cast<std::uint8_t>(text[key_at]), kAccessAttr});
    std::string_view key = ItemKeyName(item.command);
    grid.write(box.right() - 1 - static_cast<int>(key.size()), row, key, attr);
  }
}

MenuStep MenuKey(std::span<const MenuItem> items, int& highlight, const KeyEvent& key) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return {MenuStep::Kind::Close};
  switch (key.key) {
    case Key::Up:
      highlight = (highlight + n - 1) % n;
      return {};
    case Key::Down:
      highlight = (highlight + 1) % n;
      return {};
    case Key::Enter:
      return Run(items[highlight]);
    case Key::Escape:
    case Key::AltSpace:
    case Key::AltMinus:
      return {MenuStep::Kind::Close};
    case Key::Char:
      for (const MenuItem& item : items) {
        char letter = AccessKey(ItemText(item.command));
        if (std::tolower(static_cast<unsigned char>(letter)) == std::tolower(key.ch))
          return Run(item);
      }
      return {};
    default:
      if (auto command = CommandOfKey(key.key))
        for (const MenuItem& item : items)
          if (item.command == *command) return Run(item);
      return {};
  }
}

MenuStep MenuPress(const Rect& box, std::span<const MenuItem> items, Point p) {
  if (!box.contains(p)) return {MenuStep::Kind::Close};
  int i = p.row - box.row - 1;
  if (i < 0 || i >= static_cast<int>(items.size()) || p.col == box.col || p.col == box.right())
    return {};
  return Run(items[i]);
}

}  // namespace forms
