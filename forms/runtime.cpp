// Running the start-up form, its end, and the procedures' operations.
#include "forms/runtime.h"

#include <exception>
#include <new>

#include "forms/runtime_state.h"

namespace forms {

namespace {

// The runtime whose form is running. The program's procedures call
// SetText, MsgBox and the rest without naming a runtime, so the operations
// find it here; this is the one pointer to it outside its own state.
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

RunEnd Failed(const Failure& failure) { return {RunEnd::Way::Failed, failure}; }

// The form first, then its controls in index order: the index is how the
// program and the EventTable name them.
bool InIndexOrder(const FormDesc& form) {
  if (form.controls.empty() || form.controls.front().kind != ControlKind::Form) return false;
  for (std::size_t i = 0; i < form.controls.size(); ++i)
    if (form.controls[i].index != i) return false;
  return true;
}

// Creates the form hidden, raises its load event, shows it and runs it.
RunEnd Run(Runtime::State& state, const FormDesc& desc) {
  try {
    if (!InIndexOrder(desc)) return Failed(kIllegalFormFailure);
    Form& form = state.form();
    form.Create(desc, state.screen());
    if (auto end = form.RaiseEvent(0, EventCode::Load)) return *end;
    // The form goes on the screen with the first frame its loop shows.
    if (form.visible()) {
      form.Reveal();
      state.TakeScreen();
    }
    return state.RunFormLoop();
  } catch (const std::bad_alloc&) {
    return Failed(kOutOfMemoryFailure);
  } catch (const std::exception&) {
    // A fault of the runtime or of the library underneath, outside any
    // procedure: it still ends through the report, so the terminal is put back.
    return Failed(kInternalFailure);
  }
}

}  // namespace

Runtime::Runtime(Display& display) : state_(std::make_unique<State>(display)) {}
Runtime::~Runtime() = default;

const Grid& Runtime::screen() const { return state_->grid(); }

int Runtime::RunStartupForm(const FormDesc& form, std::string_view module) {
  State& state = *state_;
  RunningScope scope(&state);
  const RunEnd end = Run(state, form);
  switch (end.way) {
    case RunEnd::Way::Closed:
      // Ending while no window is shown (after a message box during the load
      // event, say) leaves the screen as it is.
      state.Finish(state.form().shown() ? Ending::Cleared : Ending::Kept, {});
      return 0;
    case RunEnd::Way::Interrupted:
      state.Finish(Ending::Interrupted, {});
      return kInterruptStatus;
    case RunEnd::Way::HungUp:
      state.Finish(Ending::Kept, {});
      return kHangupStatus;
    case RunEnd::Way::Failed:
      state.Finish(Ending::Report, ReportLine(end.failure, module));
      return kReportStatus;
  }
  return kReportStatus;
}

std::string GetCaption(std::uint8_t control) {
  Control& target = Running(kGetCaptionFailure).form().control(control, kGetCaptionFailure);
  if (target.field) Raise(kGetCaptionFailure);
  return target.caption;
}

void SetCaption(std::uint8_t control, std::string_view caption) {
  Runtime::State& state = Running(kSetCaptionFailure);
  Control& target = state.form().control(control, kSetCaptionFailure);
  if (target.field) Raise(kSetCaptionFailure);
  target.SetCaption(caption);
  if (state.form().shown()) state.Show();
}

void SetText(std::uint8_t control, std::string_view text) {
  Runtime::State& state = Running(kSetTextFailure);
  Control& target = state.form().control(control, kSetTextFailure);
  if (!target.field) Raise(kSetTextFailure);
  target.field->SetText(text);
  if (state.form().shown()) state.Show();
}

int MsgBox(std::string_view text) {
  // The run may end while the box is open (Ctrl+C, the input gone): then
  // the procedure that opened it must not go on.
  if (auto end = RunMessageBox(Running(kMsgBoxFailure), text)) throw ProcedureLeft{*end};
  return 1;
}

// The procedure that calls this must not go on: only an exception leaves it.
void EndProgram() { throw ProcedureLeft{RunEnd{RunEnd::Way::Closed}}; }

}  // namespace forms
