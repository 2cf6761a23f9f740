// The window menu as a modal: its highlight, and what keys and the mouse do.
#include "forms/menu_modal.h"

#include <utility>
#include <variant>

#include "forms/panel.h"

namespace forms {

MenuModal::MenuModal(const Rect& box, const Items& items, std::optional<Rect> opener)
    : box_(box), items_(items), opener_(opener), held_(opener.has_value()) {
  while (highlight_ + 1 < static_cast<int>(items_.size()) && !items_[highlight_].offered)
    ++highlight_;
}

void MenuModal::Draw(Grid& grid) const { DrawMenu(grid, box_, items_, highlight_); }

std::optional<Cursor> MenuModal::CursorPlace(Point parked) const {
  return Cursor{parked, false, {box_.col + 1, box_.row + 1 + highlight_}};
}

StepResult MenuModal::Handle(const Event& event, Runtime::State&) {
  MenuStep step;
  if (auto* key = std::get_if<KeyEvent>(&event))
    step = MenuKey(items_, highlight_, *key);
  else if (auto* mouse = std::get_if<MouseEvent>(&event); mouse && IsLeftButtonAction(*mouse))
    return Mouse(*mouse);
  if (step.kind == MenuStep::Kind::Run) chosen_ = step.command;
  return step.kind == MenuStep::Kind::Stay ? StepResult::Continue() : StepResult::Done();
}

StepResult MenuModal::Mouse(const MouseEvent& mouse) {
  const Point p{mouse.col, mouse.row};
  const int item = MenuItemAt(box_, items_, p);
  switch (mouse.action) {
    case MouseAction::Press:
      if (!box_.contains(p)) return StepResult::Done();
      held_ = true;
      break;
    case MouseAction::Drag:
      if (!held_) return StepResult::Continue();
      break;
    case MouseAction::Release: {
      // A release that ends no press of this menu's (one made before it
      // opened by a key, say) does nothing.
      if (!std::exchange(held_, false)) return StepResult::Continue();
      if (item >= 0) {
        const MenuStep step = RunItem(items_[item]);
        if (step.kind != MenuStep::Kind::Run) return StepResult::Continue();  // greyed
        chosen_ = step.command;
        return StepResult::Done();
      }
      // Let go off the items: nothing runs. The menu stays for a click on
      // what opened it, or inside it; a drag away from both gives it up.
      const bool kept = box_.contains(p) || (opener_ && opener_->contains(p));
      return kept ? StepResult::Continue() : StepResult::Done();
    }
  }
  if (item >= 0) highlight_ = item;  // the item the button is down on
  return StepResult::Continue();
}

}  // namespace forms
