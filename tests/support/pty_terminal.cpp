// The traffic between a program and its pseudo-terminal, and its end.
#include "tests/support/pty_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace test_support {

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (status.signaled)
    return out << "killed by signal " << status.value << " (" << strsignal(status.value) << ")";
  return out << "exit status " << status.value;
}

std::ostream& operator<<(std::ostream& out, const std::optional<ExitStatus>& status) {
  if (!status) return out << "still running";
  return out << *status;
}

PtyTerminal::~PtyTerminal() {
  if (!status_) {
    if (program_ > 0) kill(program_, SIGKILL);
    kill(leader_, SIGKILL);
    waitpid(leader_, nullptr, 0);
  }
  if (leader_gone_ >= 0) close(leader_gone_);
  close(master_);
  close(slave_);
}

bool PtyTerminal::Pump(int timeout_ms) {
  bool sending = pending_sent_ < pending_input_.size();
  // The end of the process wakes the wait too, so that it is seen at once.
  pollfd fds[2] = {{master_, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0},
                   {status_ ? -1 : leader_gone_, POLLIN, 0}};
  if (poll(fds, 2, timeout_ms) <= 0) return false;
  if (fds[0].revents & POLLOUT) {
    ssize_t n = write(master_, pending_input_.data() + pending_sent_,
                      pending_input_.size() - pending_sent_);
    if (n > 0) pending_sent_ += static_cast<std::size_t>(n);
    if (pending_sent_ == pending_input_.size()) {
      pending_input_.clear();
      pending_sent_ = 0;
    }
  }
  bool got = false;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    got = true;
    screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  pending_input_ += screen_.TakeReplies();
  return got;
}

void PtyTerminal::Flush(int timeout_ms) {
  auto end = Clock::now() + Duration(timeout_ms);
  // Input for a program that has ended goes nowhere: the terminal's queue
  // fills and stays full, so the end stops the sending.
  while (pending_sent_ < pending_input_.size() && Clock::now() < end) {
    Pump(10);
    Reap();
  }
}

bool PtyTerminal::LeaderGone() const {
  if (status_) return true;
  pollfd gone{leader_gone_, POLLIN, 0};
  return poll(&gone, 1, 0) > 0;
}

void PtyTerminal::Send(std::string_view bytes) {
  pending_input_.append(bytes);
  Flush(static_cast<int>(kDeadline.count()));
}

void PtyTerminal::Reap() {
  if (status_) return;
  int status = 0;
  if (wait4(leader_, &status, WNOHANG, &usage_) != leader_) return;
  ended_at_ = Clock::now();
  status_ = WIFEXITED(status) ? ExitStatus::Exited(WEXITSTATUS(status))
                              : ExitStatus::Signaled(WTERMSIG(status));
  Drain();
}

// The program has ended: what it wrote may still be on its way through the
// terminal's buffers, so read until nothing more comes.
void PtyTerminal::Drain() {
  pending_input_.clear();
  pending_sent_ = 0;
  auto end = Clock::now() + Duration(2000);
  while (Clock::now() < end && Pump(50)) {
  }
}

bool PtyTerminal::WaitUntil(const std::function<bool()>& done, Duration deadline) {
  auto end = Clock::now() + deadline;
  for (;;) {
    // A frame written at once may still reach us in pieces: a screen that
    // looks right counts only when no more output follows straight away.
    if (done() && !Pump(10) && done()) return true;
    Reap();
    if (status_) return done();
    if (Clock::now() >= end) return false;
    Pump(20);
  }
}

void PtyTerminal::WaitQuiet(Duration quiet, Duration deadline) {
  auto end = Clock::now() + deadline;
  auto last = Clock::now();
  while (Clock::now() < end && Clock::now() - last < quiet) {
    if (Pump(10)) last = Clock::now();
    Reap();
  }
}

std::optional<ExitStatus> PtyTerminal::WaitExit(Duration deadline) {
  WaitUntil([this] { return status_.has_value(); }, deadline);
  return status_;
}

Burst PtyTerminal::ReadBurst(Duration quiet, Duration deadline) {
  Burst burst;
  auto end = Clock::now() + deadline;
  char buffer[65536];
  for (;;) {
    auto until = burst.bytes.empty() ? end : burst.last + quiet;
    auto wait = std::chrono::ceil<Duration>(until - Clock::now()).count();
    pollfd fds[2] = {{master_, POLLIN, 0}, {status_ ? -1 : leader_gone_, POLLIN, 0}};
    int ready = poll(fds, 2, wait < 0 ? 0 : static_cast<int>(wait));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(fds[0].revents & POLLIN)) break;  // quiet, or the program is gone
    ssize_t n = read(master_, buffer, sizeof buffer);
    auto now = Clock::now();
    if (n <= 0) break;
    if (burst.bytes.empty()) burst.first = now;
    burst.last = now;
    burst.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  screen_.Feed(burst.bytes);
  SendUnread(screen_.TakeReplies());
  return burst;
}

void PtyTerminal::SendUnread(std::string_view bytes, Duration deadline) {
  auto end = Clock::now() + deadline;
  while (!bytes.empty() && Clock::now() < end && !LeaderGone()) {
    pollfd out{master_, POLLOUT, 0};
    if (poll(&out, 1, 10) <= 0) continue;
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyTerminal::WaitUnread(const std::function<bool()>& done, Duration deadline) {
  auto end = Clock::now() + deadline;
  while (!done()) {
    if (Clock::now() >= end || LeaderGone()) return done();
    poll(nullptr, 0, 10);  // a pause between looks; nothing is read
  }
  return true;
}

bool PtyTerminal::WaitGoneUnread(Duration deadline) {
  // A process descriptor turns readable when the process ends.
  int process = static_cast<int>(syscall(SYS_pidfd_open, program_, 0));
  if (process < 0 && errno == ESRCH) return true;  // gone, and reaped already
  if (process < 0) throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(errno));
  pollfd gone{process, POLLIN, 0};
  int ready = poll(&gone, 1, static_cast<int>(deadline.count()));
  close(process);
  return ready > 0;
}

void PtyTerminal::Signal(int signal) {
  if (!status_) kill(program_, signal);
}

pid_t PtyTerminal::ForegroundGroup() const { return tcgetpgrp(master_); }

void PtyTerminal::Resize(int cols, int rows) {
  screen_.Resize(cols, rows);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios PtyTerminal::Termios() const {
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

std::string PtyTerminal::Dump() const {
  std::string out = screen_.Dump();
  if (status_) {
    std::ostringstream status;
    status << *status_;
    out += status.str() + "\n";
  } else {
    out += "still running\n";
  }
  return out;
}

}  // namespace test_support
