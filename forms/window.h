// A form's window state: normal, minimized or maximized, the rectangle it
// has in the normal state, the screen it stands on, and the commands its
// window menu offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "forms/form_desc.h"
#include "forms/grid.h"

namespace forms {

// The commands of a window's menu (forms/window_menu.h gives their items).
enum class WindowCommand : std::uint8_t { Restore, Move, Size, Minimize, Maximize, Close };

class Window {
 public:
  Window() = default;
  // `form` gives the place, the size, the first state and which boxes the
  // title row has (a fixed border cannot be sized); `screen` is the whole
  // screen it stands on.
  Window(const ControlDesc& form, const Rect& screen);

  // The whole screen, and a change of its rows: a maximized form fills the
  // new screen, a normal frame keeps its place and size but brings its title
  // row up onto the screen, and an icon stays on the screen (one never moved
  // stays at the bottom left).
  const Rect& screen() const { return screen_; }
  void set_screen(const Rect& screen);

  WindowState state() const { return state_; }
  // The frame in the normal state; kept while minimized or maximized.
  Rect normal() const { return normal_; }
  // The frame as drawn now: the normal one, or the whole screen when
  // maximized. (A minimized form shows its icon instead; see Icon.)
  Rect frame() const;
  // The icon of a minimized form: a box around its caption (blanks trimmed),
  // at the bottom left of the screen until it is moved.
  Rect Icon(std::string_view caption) const;

  bool Offers(WindowCommand command) const;

  // The commands' effect on the state. Each does nothing unless offered
  // (Move, Size and Close have no state change of their own here).
  void Minimize();
  void Maximize();
  void Restore();
  // Move and Size: the new normal frame (by keys or by dragging), already
  // within the limits of the screen.
  void set_normal(Rect frame) { normal_ = frame; }
  // Move while minimized: the icon's top-left corner, kept on the screen.
  void MoveIcon(int dcol, int drow, std::string_view caption);

 private:
  Rect normal_{};
  Rect screen_ = Grid::kWhole;
  WindowState state_ = WindowState::Normal;
  WindowState before_minimized_ = WindowState::Normal;  // what Restore brings back
  std::optional<Point> icon_at_;                        // none: the bottom left
  bool sizable_ = true;
  bool min_button_ = true;
  bool max_button_ = true;
};

// A caption without its leading and trailing blanks, as an icon shows it.
std::string_view TrimmedCaption(std::string_view caption);

}  // namespace forms
