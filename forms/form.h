// The start-up form as the runtime runs it: its controls, its window and
// what the mouse holds on it, drawn and worked as the bottom modal (the
// runtime's own, not for programs).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "forms/control.h"
#include "forms/event.h"
#include "forms/form_desc.h"
#include "forms/modal.h"
#include "forms/panel.h"
#include "forms/window.h"
#include "forms/window_geometry.h"

namespace forms {

// What the left mouse button, held down on the form's frame or on the form
// itself outside its controls, does when it moves and when it is released.
// A button held down is the panel's to follow (Panel::held); the mouse holds
// one of the two at most.
struct MouseCapture {
  // TitleBox: the minimize or the maximize (restore) box, which acts when
  // the button comes up over it.
  enum class Kind { None, Form, Move, Size, TitleBox } kind = Kind::None;
  FrameZone zone = FrameZone::Outside;  // Size: the border or corner held; TitleBox: the box
  Point start{};                        // where the press was
  Rect start_frame{};                   // the frame at the press
};

class Form final : public Modal {
 public:
  // Creates the form's controls from `desc` in index order, hidden, on
  // `screen`. The description must be in index order, the form first.
  void Create(const FormDesc& desc, const Rect& screen);

  // Whether its description shows it once its load event has run; showing
  // it puts the focus on the first control of the tab order that can take it.
  bool visible() const { return !panel_.controls.empty() && panel_.controls.front().desc.visible; }
  void Reveal();
  bool shown() const { return shown_; }

  // The control of that index, for the procedures' operations; raises
  // `otherwise` when there is none.
  Control& control(std::uint8_t index, const Failure& otherwise);

  // Runs the EventTable's first procedure for (control, event), if any. A
  // procedure left in the middle (EndProgram, a failure, the end of the run
  // while it waited in a message box) ends the run, as the result says.
  [[nodiscard]] std::optional<RunEnd> RaiseEvent(std::uint8_t control, EventCode event);

  // Below the form (or its icon), where a failure report scrolls nothing
  // away: the hidden cursor stands there.
  Point Parked() const;

  // Modal
  void Draw(Grid& grid) const override;
  // The insertion point of a focused text box; otherwise hidden, resting on
  // the focused control (where it cannot be hidden).
  std::optional<Cursor> CursorPlace(Point parked) const override;
  // Keys and mouse actions to the window commands and to the controls; a
  // hidden form takes no input. Never done: only the run's end ends it.
  StepResult Handle(const Event& event, Runtime::State& runtime) override;
  // A maximized form fills the new screen; see Window::set_screen.
  void Resize(const Rect& screen) override { window_.set_screen(screen); }
  void LetGoOfMouse() override;

 private:
  std::string_view caption() const;
  Rect Client() const { return ClientArea(window_.frame()); }
  Rect PlaceOf(int control) const;
  Rect Icon() const { return window_.Icon(caption()); }
  Point RestPlace(Point otherwise) const;

  // The events (form_events.cpp).
  std::optional<RunEnd> HandleKey(const KeyEvent& key, Runtime::State& runtime);
  std::optional<RunEnd> HandleMouse(const MouseEvent& mouse, Runtime::State& runtime);
  std::optional<RunEnd> Press(Point p, Runtime::State& runtime);
  std::optional<RunEnd> Release(Point p, Runtime::State& runtime);
  void PressInClient(Point p);

  // The window commands (window_commands.cpp): one command, with Move and
  // Size by the keys as modals; the window menu, opened by a key or by a
  // press on `opener` (the control-menu box, the icon); moving and sizing
  // the frame by dragging it.
  std::optional<RunEnd> RunWindowCommand(WindowCommand command, Runtime::State& runtime);
  std::optional<RunEnd> OpenMenu(Runtime::State& runtime, std::optional<Rect> opener);
  void StartFrameDrag(FrameZone zone, Point at);
  void FollowFrameDrag(Point at);

  std::span<const EventEntry> events_;
  Panel panel_;  // the form's controls, [0] the form; empty until created
  Window window_;
  MouseCapture capture_;
  bool shown_ = false;  // on the screen (or its icon)
};

}  // namespace forms
