// The one modal loop: every event the runtime takes passes through it, to
// the form's step or to the step of a menu, a box or Move and Size by keys.
#include "forms/runtime_state.h"

namespace forms {

void RunModal(Runtime::State& state, const ModalStep& step) {
  state.LetGoOfMouse();
  state.Show();
  for (;;) {
    if (step(state.NextEvent()) == StepResult::Done) return;
    // Input that came faster than frames can be drawn is drawn once it has
    // been taken. What the program's procedures change is drawn as they
    // change it, whatever waits.
    if (!state.display.InputWaiting()) state.Show();
  }
}

}  // namespace forms
