// PtyProcess on forkpty and /proc.
#include "bench/pty_process.h"

#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

// Runs a program as the child of a new pseudo-terminal and measures it from outside. The
// constructor forks and execs; Send and ReadBurst then work on the master end, while Counters and
// StatusKb take their figures from /proc by the child's pid. WaitExit keeps reading the terminal
// while it polls for the end, and once it has reaped the child it sets ended_, which tells the
// destructor that no process is left to kill.
int RemainingMs(Clock::time_point until) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

std::vector<std::string> Tasks(pid_t pid) {
  std::vector<std::string> tasks;
  std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') tasks.push_back(dir + "/" + e->d_name);
    }
    ::closedir(d);
  }
  return tasks;
}

}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& dir, int cols, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Copied before the fork, because the child's clearenv drops the variables that getenv points
  // into.
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
  // Taken before the fork, so that times measured from it include starting the program.
  started_ = Clock::now();
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    ::clearenv();
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    // putenv keeps the pointer and makes no copy; env lives on until the exec.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    // _exit skips the exit handlers and buffered output inherited from the parent.
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (!ended_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
  }
  if (master_ >= 0) ::close(master_);
}

Clock::time_point PtyProcess::Send(std::string_view bytes) {
  auto sent = Clock::now();
  while (!bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("write to the terminal failed");
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return sent;
}

Burst PtyProcess::ReadBurst(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline) {
  Burst burst;
  auto until = Clock::now() + deadline;
  char buffer[65536];
  for (;;) {
    // The deadline bounds only the wait for the first byte. With 200 ms of quiet and a deadline of
    // 20 s, the first wait may last 20 s, and each later one 200 ms from the last read.
    int wait = burst.bytes.empty() ? RemainingMs(until) : static_cast<int>(quiet.count());
    pollfd p{master_, POLLIN, 0};
    int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return burst;
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    auto now = Clock::now();
    if (n <= 0) return burst;  // the program has closed the terminal
    if (burst.bytes.empty()) burst.first = now;
    burst.last = now;
    burst.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

bool PtyProcess::WaitExit(std::chrono::milliseconds deadline) {
  auto until = Clock::now() + deadline;
  while (!ended_) {
    pid_t done = ::waitpid(pid_, &status_, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      break;
    }
    if (RemainingMs(until) == 0) return false;
    // Reading keeps the program from blocking on a full terminal before it can exit, and paces the
    // loop. The bytes are dropped.
    ReadBurst(std::chrono::milliseconds(10), std::chrono::milliseconds(10));
  }
  return true;
}

ProcessCounters PtyProcess::Counters() const {
  ProcessCounters counters;
  for (const std::string& task : Tasks(pid_)) {
    std::ifstream stat(task + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the name, which is in parentheses and may hold blanks.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // The state letter after the name is field 3 of the line, which makes 14 and 15 the user and
    // system time in clock ticks.
    for (int i = 3; rest >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) {
        stime = std::stol(field);
        break;
      }
    }
    counters.cpu_ticks += utime + stime;
    std::ifstream status(task + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        counters.context_switches += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return counters;
}

long PtyProcess::StatusKb(std::string_view field) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon must follow at once, so a longer name with the same beginning does not match. From
    // "VmHWM: 1234 kB" stol skips the blank, stops at the next one and gives 1234.
    if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 &&
        line[field.size()] == ':') {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

}  // namespace bench
