// Running the start-up form, the procedures' operations, and the one place
// where failures and end requests are caught.
#include "forms/runtime.h"

#include <algorithm>
#include <exception>
#include <new>

#include "forms/draw.h"
#include "forms/focus.h"
#include "forms/runtime_state.h"

namespace forms {

namespace {

// The runtime whose form is running; the procedures' operations act on it.
Runtime::State* running = nullptr;

class RunningScope {
 public:
  explicit RunningScope(Runtime::State* state) : before_(running) { running = state; }
  ~RunningScope() { running = before_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  Runtime::State* before_;
};

Runtime::State& Running(const Failure& otherwise) {
  if (!running) Raise(otherwise);
  return *running;
}

Control& ControlOf(Runtime::State& state, std::uint8_t index, const Failure& otherwise) {
  if (index >= state.panel.controls.size()) Raise(otherwise);
  return state.panel.controls[index];
}

// The form goes on the screen with the first frame the event loop shows.
void ShowForm(Runtime::State& state) {
  state.shown = true;
  state.screen_taken = true;
  state.panel.focus = FirstFocus(state.panel.controls);
}

}  // namespace

Procedure FindProcedure(std::span<const EventEntry> events, std::uint8_t control, EventCode event) {
  for (const EventEntry& entry : events) {
    if (entry.control == 0 && entry.event == EventCode{}) break;
    if (entry.control == control && entry.event == event) return entry.procedure;
  }
  return nullptr;
}

void Runtime::State::Show() {
  DrawDesktop(grid);
  if (shown) DrawFormWindow(grid, window, panel);
  for (const Overlay& overlay : overlays) overlay.draw(grid);
  if (screen_taken) display.Present(grid, CursorNow());
}

Event Runtime::State::NextEvent() {
  for (;;) {
    Event event = display.NextEvent();
    if (std::holds_alternative<ResizeEvent>(event)) {
      grid = Grid(display.ScreenRows());
      window.set_screen(grid.whole());
      Show();
      continue;
    }
    if (std::holds_alternative<HangupEvent>(event)) throw EndRequest{Ending::Kept, kHangupStatus};
    if (auto* key = std::get_if<KeyEvent>(&event); key && key->key == Key::CtrlC)
      throw EndRequest{Ending::Interrupted, kInterruptStatus};
    return event;
  }
}

void Runtime::State::RaiseEvent(std::uint8_t control, EventCode event) {
  if (Procedure procedure = FindProcedure(events, control, event)) procedure();
}

void Runtime::State::LetGoOfMouse() {
  capture = {};
  LetGo(panel);
}

Rect Runtime::State::PlaceOf(int control) const {
  return ControlPlace(panel.controls[control], Client());
}

Cursor Runtime::State::CursorNow() const {
  const std::vector<Control>& controls = panel.controls;
  Rect below = window.state() == WindowState::Minimized
                   ? window.Icon(controls.empty() ? "" : controls.front().caption)
                   : window.frame();
  // A failure report moves one line down, writes, and moves down again: from
  // the third row from the bottom at the lowest, that never scrolls the
  // picture, even when the window reaches the bottom row (the report then
  // stands over its lowest rows).
  const Point below_form{0, std::clamp(below.bottom() + 1, 0, grid.rows() - 3)};
  const Cursor parked{below_form, false, RestPlace(below_form)};
  const int focus = panel.focus;
  if (!shown || !overlays.empty() || window.state() == WindowState::Minimized || focus <= 0)
    return parked;
  const Control& box = controls[focus];
  if (!box.field) return parked;
  Rect place = PlaceOf(focus);
  int inside = box.desc.has_border ? 1 : 0;
  Point at{place.col + inside + box.field->caret_column(), place.row + place.height / 2};
  // The insertion point may lie where sizing hides it, or past the border.
  if (at.col >= place.col + inside + TextFieldWidth(box.desc)) return parked;
  if (!Client().contains(at) || !grid.contains(at.col, at.row)) return parked;
  return {at, true};
}

// The left edge of the middle row of the control (or box) that has the
// focus: on a button that is its focus mark.
Point Runtime::State::RestPlace(Point otherwise) const {
  if (!overlays.empty()) return overlays.back().rest ? overlays.back().rest() : otherwise;
  if (!shown) return otherwise;
  if (window.state() == WindowState::Minimized)
    return window.Icon(panel.controls.front().caption).middle_left();
  if (panel.focus <= 0) return otherwise;
  const Point at = PlaceOf(panel.focus).middle_left();
  return Client().contains(at) && grid.contains(at.col, at.row) ? at : otherwise;
}

Runtime::Runtime(Display& display) : state_(std::make_unique<State>(display)) {}
Runtime::~Runtime() = default;

const Grid& Runtime::screen() const { return state_->grid; }

int Runtime::RunStartupForm(const FormDesc& form, std::string_view module) {
  State& state = *state_;
  RunningScope scope(&state);
  try {
    try {
      // The form first, then its controls in index order: the index is how
      // the program and the EventTable name them.
      if (form.controls.empty() || form.controls.front().kind != ControlKind::Form)
        forms::Raise(kIllegalFormFailure);
      for (std::size_t i = 0; i < form.controls.size(); ++i)
        if (form.controls[i].index != i) forms::Raise(kIllegalFormFailure);
      state.events = form.events;
      state.panel.controls = CreateControls(form);
      state.window = Window(form.controls.front(), state.grid.whole());
      state.RaiseEvent(0, EventCode::Load);
      if (state.panel.controls.front().desc.visible) ShowForm(state);
      RunEventLoop(state);
    } catch (const std::bad_alloc&) {
      forms::Raise(kOutOfMemoryFailure);
    } catch (const std::exception&) {
      // A fault of the library underneath, not one the program raised: it
      // still ends through the report, so the terminal is put back.
      forms::Raise(kInternalFailure);
    }
  } catch (const Failure& failure) {
    state.display.Finish(Ending::Report, ReportLine(failure, module));
    return kReportStatus;
  } catch (const EndRequest& end) {
    // Ending while no window is shown (after a message box during the load
    // event, say) leaves the screen as it is.
    Ending ending = end.ending == Ending::Cleared && !state.shown ? Ending::Kept : end.ending;
    state.display.Finish(ending, {});
    return end.status;
  }
}

std::string GetCaption(std::uint8_t control) {
  Runtime::State& state = Running(kGetCaptionFailure);
  Control& target = ControlOf(state, control, kGetCaptionFailure);
  if (target.field) Raise(kGetCaptionFailure);
  return target.caption;
}

void SetCaption(std::uint8_t control, std::string_view caption) {
  Runtime::State& state = Running(kSetCaptionFailure);
  Control& target = ControlOf(state, control, kSetCaptionFailure);
  if (target.field) Raise(kSetCaptionFailure);
  target.SetCaption(caption);
  if (state.shown) state.Show();
}

void SetText(std::uint8_t control, std::string_view text) {
  Runtime::State& state = Running(kSetTextFailure);
  Control& target = ControlOf(state, control, kSetTextFailure);
  if (!target.field) Raise(kSetTextFailure);
  target.field->SetText(text);
  if (state.shown) state.Show();
}

int MsgBox(std::string_view text) { return RunMessageBox(Running(kMsgBoxFailure), text); }

void EndProgram() { throw EndRequest{Ending::Cleared, 0}; }

}  // namespace forms
