// The form Jestpane: its settings and those of its five controls.
#pragma once

#include <array>

#include "forms/form_desc.h"

// The form first, then the controls in index order (program/controls.h).
extern const std::array<forms::ControlDesc, 6> JestpaneControls;
