// The message box's geometry, look and its own modal loop.
#include "forms/message_box.h"

#include <algorithm>
#include <array>

#include "forms/draw.h"
#include "forms/runtime_state.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

constexpr int kOkWidth = 10;
constexpr int kOkHeight = 3;
// The box offers only Close in its window menu.
constexpr std::array<MenuItem, kWindowCommandCount> kBoxMenu{{
    {WindowCommand::Restore, false},
    {WindowCommand::Move, false},
    {WindowCommand::Size, false},
    {WindowCommand::Minimize, false},
    {WindowCommand::Maximize, false},
    {WindowCommand::Close, true},
}};

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    auto end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    text.remove_prefix(end);
  }
  return lines;
}

// Runs the box's window menu, opened under its control-menu box; whether
// Close was chosen (the only item offered).
bool ClosedByMenu(Runtime::State& state, const Rect& box) {
  return RunWindowMenu(
             state, MenuRect({box.col + 1, box.row + 1}, kWindowCommandCount, state.grid.whole()),
             kBoxMenu)
      .has_value();
}

}  // namespace

MessageBoxLayout LayOutMessageBox(std::string_view text, int screen_rows) {
  MessageBoxLayout layout;
  layout.lines = SplitLines(text);
  const int max_lines = std::max(screen_rows - 7, 1);
  if (static_cast<int>(layout.lines.size()) > max_lines) layout.lines.resize(max_lines);
  std::size_t longest = 0;
  for (auto line : layout.lines) longest = std::max(longest, line.size());
  const int lines = static_cast<int>(layout.lines.size());
  const int width = std::min(Grid::kColumns, std::max(static_cast<int>(longest) + 4, 14));
  const int height = lines + 7;
  layout.box = {40 - width / 2, (screen_rows - 7 - lines) / 2, width, height};
  layout.text = {layout.box.col + 2, layout.box.row + 2};
  layout.ok = {layout.box.col + (width - kOkWidth) / 2, layout.text.row + lines + 1, kOkWidth,
               kOkHeight};
  return layout;
}

void DrawMessageBox(Grid& grid, const MessageBoxLayout& layout, bool ok_pressed) {
  const Rect& box = layout.box;
  grid.fill(box, Cell{' ', kFrameAttr});
  DrawBox(grid, box, kFrameAttr);
  DrawTitleBox(grid, box.col + 1, box.row, kMenuGlyph, kFrameAttr);
  const Rect inside{box.col + 1, box.row + 1, box.width - 2, box.height - 2};
  for (int i = 0; i < static_cast<int>(layout.lines.size()); ++i)
    grid.write(layout.text.col, layout.text.row + i, layout.lines[i], kFrameAttr, inside);
  DrawButton(grid, layout.ok, "OK", kFrameAttr, true, ok_pressed);
}

int RunMessageBox(Runtime::State& state, std::string_view text) {
  bool held = false;     // the left button went down on OK
  bool pressed = false;  // ... and the pointer is on it now
  {
    // The box is placed by the screen's rows, which may change while it is open.
    OverlayScope overlay(
        state,
        [&](Grid& grid) { DrawMessageBox(grid, LayOutMessageBox(text, grid.rows()), pressed); },
        [&] {
          Rect ok = LayOutMessageBox(text, state.grid.rows()).ok;
          return Point{ok.col, ok.row + ok.height / 2};
        });
    state.screen_taken = true;
    state.capture = {};
    state.pressed = 0;
    for (bool open = true; open;) {
      state.Show();
      Event event = state.NextEvent();
      const MessageBoxLayout layout = LayOutMessageBox(text, state.grid.rows());
      if (auto* key = std::get_if<KeyEvent>(&event)) {
        switch (key->key) {
          case Key::Enter:
          case Key::Escape:
          case Key::CtrlF4:
            open = false;
            break;
          case Key::Char:
            open = key->ch != ' ';
            break;
          case Key::AltSpace:
          case Key::AltMinus:
            open = !ClosedByMenu(state, layout.box);
            break;
          default:
            break;
        }
        continue;
      }
      auto* mouse = std::get_if<MouseEvent>(&event);
      if (!mouse) continue;
      const Point p{mouse->col, mouse->row};
      if (mouse->action == MouseAction::Press) {
        if (mouse->button != MouseButton::Left) continue;
        if (layout.ok.contains(p)) {
          held = pressed = true;
        } else if (p.row == layout.box.row && p.col >= layout.box.col + 1 &&
                   p.col <= layout.box.col + 3) {
          open = !ClosedByMenu(state, layout.box);
        }
      } else if (held && mouse->action == MouseAction::Drag) {
        pressed = layout.ok.contains(p);
      } else if (held && mouse->action == MouseAction::Release) {
        held = pressed = false;
        open = !layout.ok.contains(p);
      }
    }
  }
  state.Show();  // the box is gone: what it covered shows again
  return 1;
}

}  // namespace forms
