// Start-up, the wiring of the form's events to procedures, and the end.
#include "app/start_program.h"

#include <array>

#include "screen/controls.h"
#include "screen/cycle.h"
#include "screen/jestpane_form.h"

namespace {

using forms::EventEntry;
using forms::kClickEvent;
using forms::kLoadEvent;

constexpr std::array<EventEntry, 5> EventTable{{
    {JestpaneForm, kLoadEvent, FormLoad},
    {JestpaneForm, kClickEvent, FormClick},
    {Command1, kClickEvent, Command1Click},
    {Command2, kClickEvent, Command2Click},
    {0, 0, nullptr},
}};

}  // namespace

constinit const forms::FormDesc Jestpane{JestpaneControls, EventTable};

int StartProgram(forms::Runtime& runtime) { return runtime.RunStartupForm(Jestpane, ModuleName); }

void FormClick() {}

void Command2Click() { forms::EndProgram(); }
