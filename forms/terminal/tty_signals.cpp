// The signal handlers: prepared bytes, write(2) and tcsetattr, nothing else.
#include "forms/terminal/tty_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace forms::terminal::signals {
namespace {

// Every signal whose default action ends the process.
constexpr int kFatal[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,
                          SIGFPE,  SIGILL,    SIGTRAP, SIGSYS,  SIGPIPE, SIGALRM, SIGUSR1,
                          SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
constexpr int kOthers[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kSignalCount = std::size(kFatal) + std::size(kOthers);

struct Bytes {
  char data[1024];  // far more than any terminal's mode strings need
  std::size_t size = 0;
  void Set(std::string_view s) {
    size = std::min(s.size(), sizeof data);
    std::memcpy(data, s.data(), size);
  }
};

// Everything the handlers touch lives here, set up before they are installed.
int g_input = -1;
int g_output = -1;
termios g_saved{};
termios g_raw{};
Bytes g_enter;
Bytes g_leave[2];  // the handler reads the one g_leave_index names
std::atomic<int> g_leave_index{0};
std::atomic_flag g_left = ATOMIC_FLAG_INIT;  // the once-only guard of the fatal path
std::atomic<unsigned> g_pending{0};          // kResized | kContinued
constexpr unsigned kResized = 1, kContinued = 2;
int g_pipe[2] = {-1, -1};
bool g_installed = false;
struct sigaction g_previous[kSignalCount];

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free);

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(g_output, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing more to do
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Writes what the terminal takes at once and drops the rest: on the way out
// nothing may wait for a terminal that has stopped reading.
void WriteWithoutWaiting(const char* data, std::size_t size) {
  const int flags = fcntl(g_output, F_GETFL);
  const bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (blocking) fcntl(g_output, F_SETFL, flags | O_NONBLOCK);
  for (int tries = 0; size > 0 && tries < 16; ++tries) {
    ssize_t n = write(g_output, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // full, or gone
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  // The flag belongs to the terminal's open file, which the shell shares.
  if (blocking) fcntl(g_output, F_SETFL, flags);
}

void Leave(bool drop_input) {
  // Output not yet sent is dropped: a frame that a stalled terminal holds up
  // would keep the leave bytes out. The signal may have come in the middle of
  // an escape sequence, sent or dropped: CAN ends it, so the terminal reads
  // what follows as meant. The modes change at once, without waiting for
  // the output to drain.
  tcflush(g_output, TCOFLUSH);
  static constexpr char kCancel = '\x18';
  const Bytes& leave = g_leave[g_leave_index.load()];
  char out[1 + sizeof leave.data];
  out[0] = kCancel;
  std::memcpy(out + 1, leave.data, leave.size);
  WriteWithoutWaiting(out, 1 + leave.size);
  // On the way out, input not yet read is dropped, not left to the shell:
  // after the leave bytes, with mouse reports off, and before the modes, so
  // that nothing of it is echoed. The drain is not waited for: the terminal
  // may have stopped reading. Not on a stop: the program reads on when it
  // continues, and input that poll() has just announced, dropped now, would
  // leave its read() waiting for more.
  if (drop_input) tcflush(g_input, TCIFLUSH);
  tcsetattr(g_input, TCSANOW, &g_saved);
}

void Wake(unsigned what) {
  g_pending.fetch_or(what);
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);  // full pipe: already awake
}

void OnFatal(int signal_number) {
  int saved_errno = errno;
  if (!g_left.test_and_set()) Leave(true);
  errno = saved_errno;
  // The disposition is the default again (SA_RESETHAND): raised again, the
  // signal ends the process as soon as this handler returns; a fault comes
  // again by itself.
  raise(signal_number);
}

// Sets the handler, and keeps the disposition it replaces in `previous`
// (unless null): one call for both.
void Handle(int signal_number, void (*handler)(int), int flags,
            struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);  // no handler runs inside another
  action.sa_flags = flags;
  sigaction(signal_number, &action, previous);
}

void OnStop(int) {
  int saved_errno = errno;
  Leave(false);
  // Stop for real: the default action, with SIGTSTP let through for it.
  Handle(SIGTSTP, SIG_DFL, 0);
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, &old);  // stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &old, nullptr);
  Handle(SIGTSTP, OnStop, SA_RESTART);
  // Continued in the foreground: the terminal is ours again at once. In the
  // background it is the shell's; the event loop takes it back, and is
  // stopped by SIGTTOU until the job comes to the foreground.
  if (tcgetpgrp(g_input) == getpgrp()) {
    tcsetattr(g_input, TCSADRAIN, &g_raw);
    WriteAll(g_enter.data, g_enter.size);
  }
  Wake(kContinued);
  errno = saved_errno;
}

void OnContinue(int) {
  int saved_errno = errno;
  Wake(kContinued);
  errno = saved_errno;
}

void OnResize(int) {
  int saved_errno = errno;
  Wake(kResized);
  errno = saved_errno;
}

}  // namespace

void Install(const Setup& setup) {
  if (g_installed) return;
  g_input = setup.input_fd;
  g_output = setup.output_fd;
  g_saved = setup.saved;
  g_raw = setup.raw;
  g_enter.Set(setup.enter);
  g_left.clear();
  g_pending = 0;
  if (pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) g_pipe[0] = g_pipe[1] = -1;
  int i = 0;
  for (int s : kFatal) Handle(s, OnFatal, SA_RESETHAND | SA_NODEFER, &g_previous[i++]);
  static_assert(kOthers[0] == SIGTSTP && kOthers[1] == SIGCONT && kOthers[2] == SIGWINCH);
  Handle(SIGTSTP, OnStop, SA_RESTART, &g_previous[i++]);
  Handle(SIGCONT, OnContinue, SA_RESTART, &g_previous[i++]);
  Handle(SIGWINCH, OnResize, SA_RESTART, &g_previous[i++]);
  g_installed = true;
}

void Uninstall() {
  if (!g_installed) return;
  int i = 0;
  for (int s : kFatal) sigaction(s, &g_previous[i++], nullptr);
  for (int s : kOthers) sigaction(s, &g_previous[i++], nullptr);
  for (int& fd : g_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  g_installed = false;
}

void SetLeaveBytes(std::string_view bytes) {
  int next = 1 - g_leave_index.load();
  g_leave[next].Set(bytes);
  g_leave_index.store(next);
}

int WakeFd() { return g_installed ? g_pipe[0] : -1; }

Pending TakePending() {
  if (g_pipe[0] >= 0) {
    char drain[64];
    while (read(g_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  unsigned bits = g_pending.exchange(0);
  return {(bits & kResized) != 0, (bits & kContinued) != 0};
}

void SuspendSelf() {
  if (g_installed) kill(0, SIGTSTP);
}

}  // namespace forms::terminal::signals
