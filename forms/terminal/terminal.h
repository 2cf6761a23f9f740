// The terminal backend: the forms runtime's display on a real terminal.
#pragma once

#include <memory>
#include <string>

#include "forms/display.h"

namespace forms {

// Opens the controlling terminal on standard input and output. Returns null,
// with the reason in `why_not`, when standard input is not a terminal or the
// terminal's description cannot address the cursor; nothing is touched then.
// The screen is not written before the first Present.
std::unique_ptr<Display> OpenTerminal(std::string& why_not);

}  // namespace forms
