// Start-up and the end of the program.
#pragma once

#include "forms/form_desc.h"
#include "forms/runtime.h"

// The form Jestpane: its controls and its EventTable.
extern const forms::FormDesc Jestpane;

// Runs Jestpane as the start-up form; returns the process's exit status.
int StartProgram(forms::Runtime& runtime);

// A click on the form outside its controls: nothing.
void FormClick();

// The Quit button: ends the program.
void Command2Click();
