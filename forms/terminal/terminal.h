// The terminal backend: the forms runtime's display on a real terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "forms/display.h"

namespace forms::terminal {

// Opens the controlling terminal on standard input and output. Returns null,
// with the reason in `why_not`, when standard input is not a terminal or the
// terminal's description cannot address the cursor; nothing is touched then.
// The screen is not written before the first Present.
std::unique_ptr<Display> OpenTerminal(std::string& why_not);

// Where and how OpenTerminal works; the defaults are the program's own.
struct TerminalOptions {
  int input_fd = 0;                 // read from, and put into raw mode
  int output_fd = 1;                // written to
  std::optional<std::string> term;  // the terminal type; unset: $TERM
  std::optional<bool> utf8;         // glyphs as UTF-8; unset: whatever the locale says
  bool handle_signals = true;       // give the terminal back on signals, stop on Ctrl+Z
};

// The terminal goes into raw mode at the first Present, not before: no echo,
// no line editing, no signal keys (Ctrl+C arrives as a key), no flow
// control, output processing kept. Keypad transmit mode and, on a terminal
// that reports the mouse in xterm's way, mouse reports (press, release,
// drag, SGR form) are switched on with it; it stays on the normal screen.
// Finish, or the destructor without Finish, puts everything back.
std::unique_ptr<Display> OpenTerminal(const TerminalOptions& options, std::string& why_not);

}  // namespace forms::terminal
