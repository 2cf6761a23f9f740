// Start-up, the wiring of the form's events to procedures, and the end.
#include "app/start_program.h"

#include <array>

#include "program/controls.h"
#include "program/module_name.h"
#include "screen/cycle.h"
#include "screen/jestpane_form.h"

namespace {

using forms::EventCode;
using forms::EventEntry;

constexpr std::array<EventEntry, 5> EventTable{{
    {JestpaneForm, EventCode::Load, FormLoad},
    {JestpaneForm, EventCode::Click, FormClick},
    {Command1, EventCode::Click, Command1Click},
    {Command2, EventCode::Click, Command2Click},
    {},  // the end
}};

}  // namespace

constinit const forms::FormDesc Jestpane{JestpaneControls, EventTable};

int StartProgram(forms::Runtime& runtime) { return runtime.RunStartupForm(Jestpane, ModuleName); }

void FormClick() {}

void Command2Click() { forms::EndProgram(); }
