// The window menu as a modal: its highlight, and what keys and presses do.
#include "forms/menu_modal.h"

#include <variant>

namespace forms {

MenuModal::MenuModal(const Rect& box, const Items& items) : box_(box), items_(items) {
  while (highlight_ + 1 < static_cast<int>(items_.size()) && !items_[highlight_].offered)
    ++highlight_;
}

void MenuModal::Draw(Grid& grid) const { DrawMenu(grid, box_, items_, highlight_); }

std::optional<Cursor> MenuModal::CursorPlace(Point parked) const {
  return Cursor{parked, false, {box_.col + 1, box_.row + 1 + highlight_}};
}

StepResult MenuModal::Handle(const Event& event, Runtime::State&) {
  MenuStep step;
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    step = MenuKey(items_, highlight_, *key);
  } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
    if (mouse->action != MouseAction::Press || mouse->button != MouseButton::Left)
      return StepResult::Continue();
    step = MenuPress(box_, items_, {mouse->col, mouse->row});
  }
  if (step.kind == MenuStep::Kind::Run) chosen_ = step.command;
  return step.kind == MenuStep::Kind::Stay ? StepResult::Continue() : StepResult::Done();
}

}  // namespace forms
