// The window menu open on the screen, as a modal: the form's, and the
// message box's (the runtime's own, not for programs).
#pragma once

#include <array>
#include <optional>

#include "forms/modal.h"
#include "forms/window_menu.h"

namespace forms {

class MenuModal final : public Modal {
 public:
  using Items = std::array<MenuItem, kWindowCommandCount>;

  // The menu in `box`, its highlight on the first item that can run.
  // `opener` is where a press opened it (a control-menu box, an icon): the
  // left button is still down there, and what its release does is the
  // menu's. A menu opened by a key has none.
  MenuModal(const Rect& box, const Items& items, std::optional<Rect> opener = std::nullopt);

  // After it has run: the command chosen, none when it was closed.
  std::optional<WindowCommand> chosen() const { return chosen_; }

  // Modal
  void Draw(Grid& grid) const override;
  // Hidden, resting on the highlighted item.
  std::optional<Cursor> CursorPlace(Point parked) const override;
  // Keys as MenuKey says. The mouse as menus go: a press outside the menu
  // closes it; a press in it, and a move while the button is down, light
  // the item under the pointer; the release runs the offered item it comes
  // up on. A release elsewhere in the menu, or on the opener, leaves the
  // menu open; one away from both closes it.
  StepResult Handle(const Event& event, Runtime::State& runtime) override;
  // (No Resize: when the screen changes its rows, the menu stays where it
  // opened, as it always has.)

 private:
  StepResult Mouse(const MouseEvent& mouse);

  Rect box_;
  Items items_;
  int highlight_ = 0;
  std::optional<Rect> opener_;
  // The left button went down on the opener or in the menu, and has not
  // come up yet: only such a release runs an item or closes the menu.
  bool held_ = false;
  std::optional<WindowCommand> chosen_;
};

}  // namespace forms
