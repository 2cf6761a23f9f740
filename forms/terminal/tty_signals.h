// Signals while the terminal is ours: every way out puts it back first.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace forms::terminal::signals {

// What the handlers need, prepared before they can run: they only use
// write(2), tcflush, tcsetattr, fcntl and sigaction on it, all
// async-signal-safe.
struct Setup {
  int input_fd = 0;        // the tty whose modes are set
  int output_fd = 1;       // where the bytes go
  termios saved{};         // the modes as found
  termios raw{};           // the modes while the program runs
  std::string_view enter;  // keypad and mouse on again after a stop
};

// Installs the handlers:
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL:
//   drop the output not yet sent, write the leave bytes as far as the
//   terminal takes them at once, drop the input not yet read, restore the
//   modes at once (all without waiting for a terminal that may read
//   nothing; once, whichever signal comes first), then the signal takes its
//   default course, so the exit status tells what happened; the picture
//   stays.
// - SIGTSTP: the same but for the input, which stays to be read after the
//   stop; then the process stops; when continued, raw mode and the enter
//   bytes again, and a redraw is due.
// - SIGCONT, SIGWINCH: a redraw or a new size is due (see TakePending).
// Only one terminal at a time.
void Install(const Setup& setup);

// Puts the dispositions back as they were before Install.
void Uninstall();

// The bytes that give the terminal back (attributes off, mouse and keypad
// off, cursor visible). Copied; a handler always sees a whole version.
void SetLeaveBytes(std::string_view bytes);

// Readable whenever a handler has set something pending (-1 when not installed).
int WakeFd();

// What the handlers set since the last call, the wake-up bytes drained.
struct Pending {
  bool resized = false;
  bool continued = false;
};
Pending TakePending();

// Ctrl+Z: stops the process group as the terminal's suspend key would
// (nothing happens when the handlers are not installed).
void SuspendSelf();

}  // namespace forms::terminal::signals
