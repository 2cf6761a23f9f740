// A program running in a pseudo-terminal, watched through an in-memory terminal:
// the end-to-end tests' and the benchmark's.
//
// The program runs the way a shell runs a foreground job: a session leader
// (standing in for the shell) owns the pseudo-terminal as its controlling
// terminal, and the program runs in a process group of its own that is the
// terminal's foreground group. So job-control stops work as they do at a
// real prompt, and the session leader hands the program's end on as its own
// (the same exit code, or death by the same signal). For measuring, the
// program can lead the session itself instead (LaunchOptions::own_session),
// with nothing of ours between it and the terminal.
//
// Everything is single-threaded: the program's output is read, fed to the
// in-memory terminal and answered only while a Send or a Wait call runs.
#pragma once

#include <sys/resource.h>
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

#include "tests/support/virtual_screen.h"

namespace test_support {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

// Generous, for a sanitizer build on a busy two-core machine.
inline constexpr Duration kDeadline{30'000};

// A frozen wall clock: 12:34:56.47. The fraction ends in 5 so that the
// hundredths read back as 47 and not as 46.99...
inline constexpr std::string_view kFrozenTime = "2026-12-22 12:34:56.475";

struct LaunchOptions {
  std::string program;  // a path, or a name to look up on the environment's PATH
  std::vector<std::string> args;
  std::filesystem::path directory;  // the working directory; empty: ours
  int cols = 80;
  int rows = 25;
  bool frozen_clock = false;            // preload libfaketime with kFrozenTime
  std::string preamble;                 // already on the terminal when the program starts
  std::string term = "xterm-256color";  // TERM; empty leaves it unset
  std::vector<std::string> extra_env;   // NAME=value
  // The whole environment (NAME=value), in place of the one made of the
  // fields above (a fixed PATH, HOME in the directory, a UTF-8 locale, TZ=UTC,
  // TERM, the sanitizers' settings, frozen_clock, extra_env).
  std::optional<std::vector<std::string>> environment;
  // The program leads the terminal's session itself, started as forkpty
  // starts a program: no job control, and nothing of ours forked on the way,
  // so that its start-up time and its resource usage (usage()) are its own.
  bool own_session = false;
  // How the terminal falls short of its description (TERM), if it does.
  TerminalQuirks quirks;
};

// What the program wrote in one go: from the first byte until it fell quiet.
struct Burst {
  std::string bytes;
  Clock::time_point first{};
  Clock::time_point last{};  // when the last byte came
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
  Clock::time_point started() const { return started_; }  // just before the terminal was opened

  // Writes input as the terminal would, reading output meanwhile so that
  // neither side can block the other however much is sent.
  void Send(std::string_view bytes);

  // Reads output until `done` holds. False when the deadline passes, or as
  // soon as the program has ended and its last output is in without `done`
  // holding. Every wait and send below stops at the program's end too.
  bool WaitUntil(const std::function<bool()>& done, Duration deadline = kDeadline);
  // Reads output until none has come for `quiet`.
  void WaitQuiet(Duration quiet = Duration{150}, Duration deadline = kDeadline);
  // Reads output until the program has ended; nullopt when the deadline passes.
  std::optional<ExitStatus> WaitExit(Duration deadline = kDeadline);
  // Waits up to `deadline` for output, then reads until none has come for
  // `quiet`, and only then shows it on the screen and sends the terminal's
  // answers (to what it asked): the times are the program's alone. An empty
  // burst when nothing came.
  Burst ReadBurst(Duration quiet, Duration deadline);
  // The resources the ended process used, as its parent is told: the
  // program's own with own_session, else its session leader's with the
  // program's added.
  const rusage& usage() const { return usage_; }

  // For a terminal that has stopped reading (a hung link), or for a key whose
  // answer ReadBurst is to read whole: writes input as far as the terminal
  // takes it, and waits, without reading any output.
  void SendUnread(std::string_view bytes, Duration deadline = kDeadline);
  bool WaitUnread(const std::function<bool()>& done, Duration deadline = kDeadline);
  // Whether the program's process is gone by the deadline; no output is read.
  bool WaitGoneUnread(Duration deadline);
  bool ended() const { return status_.has_value(); }
  // When the end was seen: WaitExit returns later, once the last output is in.
  Clock::time_point ended_at() const { return ended_at_; }

  void Signal(int signal);  // sent to the program from outside
  // The terminal's foreground process group: under a shell that runs jobs,
  // the job in the foreground (its first process leads the group).
  pid_t ForegroundGroup() const;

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
  bool LeaderGone() const;    // whether the process we reap has ended; nothing is read
  void Flush(int timeout_ms);
  void Reap();
  void Drain();

  VirtualScreen screen_;
  int master_ = -1;
  int slave_ = -1;     // kept open so that the terminal's modes stay readable
  pid_t leader_ = -1;  // the process we reap: the session leader, or the program itself
  pid_t program_ = -1;
  int leader_gone_ = -1;  // a process descriptor of leader_
  Clock::time_point started_{};
  termios initial_{};
  std::string pending_input_;
  std::size_t pending_sent_ = 0;  // how much of pending_input_ is written
  std::optional<ExitStatus> status_;
  Clock::time_point ended_at_{};
  rusage usage_{};
};

// The path of the frozen clock's library, found when the build was set up.
std::string FakeTimeLibrary();

}  // namespace test_support
