// The one modal loop: every event the runtime takes passes through it, to
// the modal on top of the stack: the form, its window menu, Move and Size by
// keys, the message box and its menu.
#include <variant>

#include "forms/draw.h"
#include "forms/runtime_state.h"

namespace forms {

namespace {

// `modal` on top of the stack for as long as it runs, however its run ends.
class OnTop {
 public:
  OnTop(std::vector<Modal*>& stack, Modal& modal) : stack_(stack) { stack_.push_back(&modal); }
  ~OnTop() { stack_.pop_back(); }
  OnTop(const OnTop&) = delete;
  OnTop& operator=(const OnTop&) = delete;

 private:
  std::vector<Modal*>& stack_;
};

}  // namespace

Runtime::State::State(Display& display)
    : display_(display), grid_(display.ScreenRows()), stack_{&form_} {}

void Runtime::State::Show() {
  DrawDesktop(grid_);
  for (const Modal* modal : stack_) modal->Draw(grid_);
  if (screen_taken_) display_.Present(grid_, CursorNow());
}

Cursor Runtime::State::CursorNow() const {
  const Point parked = form_.Parked();
  for (auto modal = stack_.rbegin(); modal != stack_.rend(); ++modal)
    if (auto cursor = (*modal)->CursorPlace(parked)) return *cursor;
  return {parked, false, parked};
}

std::optional<RunEnd> Runtime::State::RunModal(Modal& modal) {
  OnTop on_top(stack_, modal);
  return Loop(modal);
}

RunEnd Runtime::State::RunFormLoop() {
  for (;;)
    if (auto end = Loop(form_)) return *end;
}

std::optional<RunEnd> Runtime::State::Loop(Modal& top) {
  for (Modal* modal : stack_) modal->LetGoOfMouse();
  Show();
  for (;;) {
    std::variant<Event, RunEnd> next = NextEvent();
    if (auto* end = std::get_if<RunEnd>(&next)) return *end;
    const StepResult result = top.Handle(std::get<Event>(next), *this);
    switch (result.kind) {
      case StepResult::Kind::Continue:
        break;
      case StepResult::Kind::Done:
        return std::nullopt;
      case StepResult::Kind::EndsRun:
        return result.end;
    }
    // Input that came faster than frames can be drawn is drawn once it has
    // been taken. What the program's procedures change is drawn as they
    // change it, whatever waits.
    if (!display_.InputWaiting()) Show();
  }
}

std::variant<Event, RunEnd> Runtime::State::NextEvent() {
  for (;;) {
    Event event = display_.NextEvent();
    if (std::holds_alternative<ResizeEvent>(event)) {
      grid_ = Grid(display_.ScreenRows());
      for (Modal* modal : stack_) modal->Resize(grid_.whole());
      Show();
      continue;
    }
    if (std::holds_alternative<HangupEvent>(event)) return RunEnd{RunEnd::Way::HungUp};
    if (auto* key = std::get_if<KeyEvent>(&event); key && key->key == Key::CtrlC)
      return RunEnd{RunEnd::Way::Interrupted};
    return event;
  }
}

}  // namespace forms
