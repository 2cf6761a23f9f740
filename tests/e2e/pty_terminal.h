// A program running in a pseudo-terminal, watched through an in-memory terminal.
//
// The program runs the way a shell runs a foreground job: a session leader
// (standing in for the shell) owns the pseudo-terminal as its controlling
// terminal, and the program runs in a process group of its own that is the
// terminal's foreground group. So job-control stops work as they do at a
// real prompt, and the session leader hands the program's end on as its own
// (the same exit code, or death by the same signal).
//
// Everything is single-threaded: the program's output is read, fed to the
// in-memory terminal and answered only while a Send or a Wait call runs.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/virtual_screen.h"

namespace e2e {

using Duration = std::chrono::milliseconds;

// Generous, for a sanitizer build on a busy two-core machine.
inline constexpr Duration kDeadline{30'000};

// A frozen wall clock: 12:34:56.47. The fraction ends in 5 so that the
// hundredths read back as 47 and not as 46.99...
inline constexpr std::string_view kFrozenTime = "2026-12-22 12:34:56.475";

struct LaunchOptions {
  std::string program;
  std::vector<std::string> args;
  std::filesystem::path directory;  // the working directory
  int cols = 80;
  int rows = 25;
  bool frozen_clock = false;            // preload libfaketime with kFrozenTime
  std::string preamble;                 // already on the terminal when the program starts
  std::string term = "xterm-256color";  // TERM; empty leaves it unset
  std::vector<std::string> extra_env;   // NAME=value
};

struct ExitStatus {
  bool signaled = false;
  int value = 0;  // the exit code, or the signal's number
  static ExitStatus Exited(int code) { return {false, code}; }
  static ExitStatus Signaled(int signal) { return {true, signal}; }
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);
std::ostream& operator<<(std::ostream& out, const std::optional<ExitStatus>& status);

class PtyTerminal {
 public:
  explicit PtyTerminal(const LaunchOptions& options);
  ~PtyTerminal();  // kills the program if it still runs
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  const VirtualScreen& screen() const { return screen_; }
  // For writing to the terminal behind the program's back (as a shell would).
  VirtualScreen& screen() { return screen_; }
  pid_t pid() const { return program_; }

  // Writes input as the terminal would, reading output meanwhile so that
  // neither side can block the other however much is sent.
  void Send(std::string_view bytes);

  // Reads output until `done` holds. False when the deadline passes, or when
  // the program has ended without `done` holding.
  bool WaitUntil(const std::function<bool()>& done, Duration deadline = kDeadline);
  // Reads output until none has come for `quiet`.
  void WaitQuiet(Duration quiet = Duration{150}, Duration deadline = kDeadline);
  // Reads output until the program has ended; nullopt when the deadline passes.
  std::optional<ExitStatus> WaitExit(Duration deadline = kDeadline);

  // For a terminal that has stopped reading (a hung link): writes input as
  // far as the terminal takes it, and waits, without reading any output.
  void SendUnread(std::string_view bytes, Duration deadline = kDeadline);
  bool WaitUnread(const std::function<bool()>& done, Duration deadline = kDeadline);
  // Whether the program's process is gone by the deadline; no output is read.
  bool WaitGoneUnread(Duration deadline);
  bool ended() const { return status_.has_value(); }

  void Signal(int signal);  // sent to the program from outside

  // The terminal changes its size, as a window does when the user drags it;
  // the kernel tells the program (SIGWINCH).
  void Resize(int cols, int rows);

  // The terminal's modes as the program left them, against those it started with.
  termios Termios() const;
  std::string TermiosChanges() const;  // "" when they are as they were
  // Terminal state that the program changed and did not put back: mouse
  // reporting, keypad mode, hidden cursor, auto-wrap, alternate screen,
  // cursor shape. "" when there is none.
  std::string ModesLeftChanged() const;

  // The screen, and the end status, for failure messages.
  std::string Dump() const;

 private:
  void Launch(const LaunchOptions& options);
  bool Pump(int timeout_ms);  // true when output came
  void Flush(int timeout_ms);
  void Reap();
  void Drain();

  VirtualScreen screen_;
  int master_ = -1;
  int slave_ = -1;  // kept open so that the terminal's modes stay readable
  pid_t leader_ = -1;
  pid_t program_ = -1;
  termios initial_{};
  std::string pending_input_;
  std::optional<ExitStatus> status_;
};

// The path of the frozen clock's library, found when the build was set up.
std::string FakeTimeLibrary();

}  // namespace e2e
