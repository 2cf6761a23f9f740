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
  MenuModal(const Rect& box, const Items& items);

  // After it has run: the command chosen, none when it was closed.
  std::optional<WindowCommand> chosen() const { return chosen_; }

  // Modal
  void Draw(Grid& grid) const override;
  // Hidden, resting on the highlighted item.
  std::optional<Cursor> CursorPlace(Point parked) const override;
  // Keys as MenuKey says; a press as MenuPress says. Other mouse actions do
  // nothing: the release of the press that opened the menu must not close it.
  StepResult Handle(const Event& event, Runtime::State& runtime) override;

 private:
  Rect box_;
  Items items_;
  int highlight_ = 0;
  std::optional<WindowCommand> chosen_;
};

}  // namespace forms
