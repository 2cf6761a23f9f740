// The message box: its geometry, and the box as a modal step. It is a small
// window of ordinary controls, its text a label and OK a command button, so
// that OK is pressed, held and clicked as any button of a form is.
#include "forms/message_box.h"

#include <algorithm>
#include <variant>

#include "forms/draw.h"
#include "forms/runtime_state.h"
#include "forms/window_geometry.h"
#include "forms/window_menu.h"

namespace forms {

namespace {

constexpr int kOkWidth = 10;
constexpr int kOkHeight = 3;

// The box's controls, by index: [0] the box itself, its text, its button.
constexpr int kText = 1;
constexpr int kOk = 2;

// The box's window menu offers only Close.
bool BoxOffers(WindowCommand command) { return command == WindowCommand::Close; }

Control BoxControl(ControlKind kind) {
  Control control;
  control.desc.kind = kind;
  control.desc.background = PcColour::LightGrey;
  control.desc.foreground = PcColour::Black;
  control.desc.has_border = false;
  return control;
}

// The box's panel, with the focus on OK, its default and cancel button.
// The text is the label's caption whole (no caption's length limit): its
// height shows no more lines than the box has room for.
Panel BoxPanel(std::string_view text) {
  Panel panel;
  panel.controls.push_back(BoxControl(ControlKind::Form));
  Control& label = panel.controls.emplace_back(BoxControl(ControlKind::Label));
  label.caption = text;
  Control& ok = panel.controls.emplace_back(BoxControl(ControlKind::CommandButton));
  ok.caption = "OK";
  ok.desc.tab_stop = true;
  ok.desc.default_button = ok.desc.cancel_button = true;
  panel.focus = kOk;
  return panel;
}

std::size_t Longest(const std::vector<std::string_view>& lines) {
  std::size_t longest = 0;
  for (auto line : lines) longest = std::max(longest, line.size());
  return longest;
}

// Puts the control at `at`, a rectangle on the screen, by its place in `client`.
void Place(Control& control, const Rect& client, const Rect& at) {
  control.desc.left = at.col - client.col;
  control.desc.top = at.row - client.row;
  control.desc.width = at.width;
  control.desc.height = at.height;
}

// The box's controls where `layout` has them.
void Arrange(Panel& panel, const MessageBoxLayout& layout) {
  const Rect client = ClientArea(layout.box);
  Place(panel.controls[kText], client,
        {layout.text.col, layout.text.row, static_cast<int>(Longest(layout.lines)),
         static_cast<int>(layout.lines.size())});
  Place(panel.controls[kOk], client, layout.ok);
}

void DrawMessageBox(Grid& grid, const Rect& box, const Panel& panel) {
  grid.fill(box, Cell{' ', kFrameAttr});
  DrawBox(grid, box, kFrameAttr);
  DrawTitleBox(grid, box.col + 1, box.row, kMenuGlyph, kFrameAttr);
  DrawControls(grid, panel, ClientArea(box));
}

// Runs the box's window menu, opened under its control-menu box; whether
// Close was chosen (the only item offered).
bool ClosedByMenu(Runtime::State& state, const Rect& box) {
  return RunWindowMenu(state, MenuUnder(box, state.grid.whole()), MenuItems(BoxOffers)).has_value();
}

}  // namespace

MessageBoxLayout LayOutMessageBox(std::string_view text, int screen_rows) {
  MessageBoxLayout layout;
  layout.lines = SplitLines(text);
  const int max_lines = std::max(screen_rows - 7, 1);
  if (static_cast<int>(layout.lines.size()) > max_lines) layout.lines.resize(max_lines);
  const int lines = static_cast<int>(layout.lines.size());
  const int width =
      std::min(Grid::kColumns, std::max(static_cast<int>(Longest(layout.lines)) + 4, 14));
  const int height = lines + 7;
  layout.box = {40 - width / 2, (screen_rows - 7 - lines) / 2, width, height};
  layout.text = {layout.box.col + 2, layout.box.row + 2};
  layout.ok = {layout.box.col + (width - kOkWidth) / 2, layout.text.row + lines + 1, kOkWidth,
               kOkHeight};
  return layout;
}

int RunMessageBox(Runtime::State& state, std::string_view text) {
  Panel panel = BoxPanel(text);
  // The box is placed by the screen's rows, which may change while it is
  // open (and are followed at once, by a frame drawn before any step).
  auto arranged = [&] {
    const MessageBoxLayout layout = LayOutMessageBox(text, state.grid.rows());
    Arrange(panel, layout);
    return layout;
  };
  {
    OverlayScope overlay(
        state, [&](Grid& grid) { DrawMessageBox(grid, arranged().box, panel); },
        [&] { return arranged().ok.middle_left(); });
    state.screen_taken = true;
    RunModal(state, [&](const Event& event) {
      const MessageBoxLayout now = arranged();
      const Rect client = ClientArea(now.box);
      bool closed = false;
      if (auto* key = std::get_if<KeyEvent>(&event)) {
        if (key->key == Key::AltSpace || key->key == Key::AltMinus)
          closed = ClosedByMenu(state, now.box);
        else if (auto command = CommandOfKey(key->key))
          closed = BoxOffers(*command);  // Ctrl+F4
        else
          closed = PanelKey(panel, *key) == kOk;
      } else if (auto* mouse = std::get_if<MouseEvent>(&event);
                 mouse && IsLeftButtonAction(*mouse)) {
        const Point p{mouse->col, mouse->row};
        switch (mouse->action) {
          case MouseAction::Press:
            if (HitZone(now.box, p) == FrameZone::ControlMenuBox)
              closed = ClosedByMenu(state, now.box);
            else
              PanelPress(panel, client, p);
            break;
          case MouseAction::Drag:
            PanelDrag(panel, client, p);
            break;
          case MouseAction::Release:
            closed = PanelRelease(panel, client, p) == kOk;
            break;
        }
      }
      return closed ? StepResult::Done : StepResult::Continue;
    });
  }
  state.Show();  // the box is gone: what it covered shows again
  return 1;
}

}  // namespace forms
