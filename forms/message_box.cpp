// The message box: its geometry, and the box as a modal. It is a small
// window of ordinary controls, its text a label and OK a command button, so
// that OK is pressed, held and clicked as any button of a form is.
#include "forms/message_box.h"

#include <algorithm>
#include <variant>

#include "forms/draw.h"
#include "forms/menu_modal.h"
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

// The box as a modal: laid out when it opens and when the screen changes.
class MessageBox final : public Modal {
 public:
  MessageBox(std::string_view text, const Rect& screen) : text_(text), panel_(BoxPanel(text)) {
    LayOut(screen);
  }

  void Draw(Grid& grid) const override { DrawMessageBox(grid, layout_.box, panel_); }
  // Hidden, resting on OK's focus mark.
  std::optional<Cursor> CursorPlace(Point parked) const override {
    return Cursor{parked, false, layout_.ok.middle_left()};
  }
  StepResult Handle(const Event& event, Runtime::State& runtime) override;
  void Resize(const Rect& screen) override { LayOut(screen); }
  void LetGoOfMouse() override { LetGo(panel_); }

 private:
  // The box stands by the screen's rows: centred, with as many lines of its
  // text as fit.
  void LayOut(const Rect& screen) {
    layout_ = LayOutMessageBox(text_, screen.height);
    Arrange(panel_, layout_);
  }

  // The box's window menu, opened under its control-menu box by a key, or
  // by a press on `opener` (that box): Close (the only item offered) closes
  // the box.
  StepResult RunMenu(Runtime::State& runtime, std::optional<Rect> opener) const {
    MenuModal menu(MenuUnder(layout_.box, runtime.screen()), MenuItems(BoxOffers), opener);
    if (auto end = runtime.RunModal(menu)) return StepResult::Ends(*end);
    return menu.chosen() ? StepResult::Done() : StepResult::Continue();
  }

  std::string_view text_;  // the caller's, alive while the box is open
  Panel panel_;
  MessageBoxLayout layout_;
};

StepResult MessageBox::Handle(const Event& event, Runtime::State& runtime) {
  const Rect client = ClientArea(layout_.box);
  bool closed = false;
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->key == Key::AltSpace || key->key == Key::AltMinus) return RunMenu(runtime, {});
    if (auto command = CommandOfKey(key->key))
      closed = BoxOffers(*command);  // Ctrl+F4
    else
      closed = PanelKey(panel_, *key) == kOk;
  } else if (auto* mouse = std::get_if<MouseEvent>(&event); mouse && IsLeftButtonAction(*mouse)) {
    const Point p{mouse->col, mouse->row};
    switch (mouse->action) {
      case MouseAction::Press:
        // The control-menu box opens the menu as the button goes down.
        if (HitZone(layout_.box, p) == FrameZone::ControlMenuBox)
          return RunMenu(runtime, ControlMenuBox(layout_.box));
        PanelPress(panel_, client, p);
        break;
      case MouseAction::Drag:
        PanelDrag(panel_, client, p);
        break;
      case MouseAction::Release:
        closed = PanelRelease(panel_, client, p) == kOk;
        break;
    }
  }
  return closed ? StepResult::Done() : StepResult::Continue();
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

std::optional<RunEnd> RunMessageBox(Runtime::State& runtime, std::string_view text) {
  MessageBox box(text, runtime.screen());
  runtime.TakeScreen();
  if (auto end = runtime.RunModal(box)) return end;
  runtime.Show();  // the box is gone: what it covered shows again
  return std::nullopt;
}

}  // namespace forms
