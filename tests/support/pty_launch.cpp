// Starting a program in a pseudo-terminal: its environment, and the session
// leader that runs it as a shell runs a job (or the program leading its own).
#include <fcntl.h>
#include <malloc.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/support/pty_terminal.h"

namespace test_support {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The modes of a terminal at a shell prompt: line mode, echo, signals.
termios CookedModes() {
  termios t{};
  t.c_iflag = ICRNL | IXON | IUTF8;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD;
  t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  t.c_cc[VINTR] = 003;
  t.c_cc[VQUIT] = 034;
  t.c_cc[VERASE] = 0177;
  t.c_cc[VKILL] = 025;
  t.c_cc[VEOF] = 004;
  t.c_cc[VSTART] = 021;
  t.c_cc[VSTOP] = 023;
  t.c_cc[VSUSP] = 032;
  t.c_cc[VWERASE] = 027;
  t.c_cc[VLNEXT] = 026;
  t.c_cc[VREPRINT] = 022;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  return t;
}

std::vector<std::string> Environment(const LaunchOptions& options) {
  if (options.environment) return *options.environment;
  std::vector<std::string> env = {
      "PATH=/usr/local/bin:/usr/bin:/bin",
      "HOME=" + options.directory.string(),
      "LANG=C.UTF-8",
      "LC_ALL=C.UTF-8",
      "TZ=UTC",
  };
  if (!options.term.empty()) env.push_back("TERM=" + options.term);
  // The suite also runs under the sanitizers: keep their settings, and let
  // the preloaded clock library come before the sanitizer's runtime.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string asan_options = asan && *asan ? std::string(asan) + ":" : "";
  env.push_back("ASAN_OPTIONS=" + asan_options + "verify_asan_link_order=0");
  for (const char* name : {"UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  if (options.frozen_clock) {
    env.push_back("LD_PRELOAD=" + FakeTimeLibrary());
    env.push_back("FAKETIME=" + std::string(kFrozenTime));
    env.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
    env.push_back("FAKETIME_NO_CACHE=1");
  }
  env.insert(env.end(), options.extra_env.begin(), options.extra_env.end());
  return env;
}

// The program's path: as given when it names a folder, else the first of that
// name on the environment's PATH (as execvp finds it).
std::string ProgramPath(const std::string& program, const std::vector<std::string>& env) {
  if (program.find('/') != std::string::npos) return program;
  std::string path = "/usr/bin:/bin";
  for (const std::string& entry : env)
    if (entry.starts_with("PATH=")) path = entry.substr(5);
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = std::min(path.find(':', at), path.size());
    std::string candidate = (end > at ? path.substr(at, end - at) : ".") + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return program;  // execve then fails, and the start with it
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

constexpr int kJobSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGHUP};

// The terminal as standard input, output and error, the directory, the program.
[[noreturn]] void Exec(int slave, const char* dir, char* const argv[], char* const envp[]) {
  for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
  if (slave > 2) close(slave);
  if (*dir && chdir(dir) != 0) _exit(126);
  execve(argv[0], argv, envp);
  _exit(127);
}

// In the forked program: become the terminal's foreground job and run.
[[noreturn]] void RunProgram(int slave, const char* dir, char* const argv[], char* const envp[]) {
  setpgid(0, 0);
  tcsetpgrp(slave, getpid());  // allowed: SIGTTOU is still ignored here
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  Exec(slave, dir, argv, envp);
}

// In the forked program that leads its session itself, as forkpty starts one.
[[noreturn]] void LeadOwnSession(int slave, const char* dir, char* const argv[],
                                 char* const envp[]) {
  setsid();
  if (ioctl(slave, TIOCSCTTY, 0) != 0) _exit(125);
  Exec(slave, dir, argv, envp);
}

// In the forked session leader: start the program, then end as it ended.
[[noreturn]] void LeadSession(int slave, int report, const char* dir, char* const argv[],
                              char* const envp[]) {
  setsid();
  if (ioctl(slave, TIOCSCTTY, 0) != 0) _exit(125);
  for (int sig : kJobSignals) signal(sig, SIG_IGN);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != slave && fd != report) close(fd);
  pid_t program = fork();
  if (program == 0) {
    close(report);
    RunProgram(slave, dir, argv, envp);
  }
  setpgid(program, program);
  (void)!write(report, &program, sizeof program);
  close(report);
  close(slave);
  int status = 0;
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  int sig = WTERMSIG(status);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  kill(getpid(), sig);
  _exit(128 + sig);
}

}  // namespace

std::string FakeTimeLibrary() { return JESTPANE_FAKETIME_LIBRARY; }

PtyTerminal::PtyTerminal(const LaunchOptions& options)
    : screen_(options.cols, options.rows, options.quirks) {
  if (!options.preamble.empty()) {
    screen_.FeedFromElsewhere(options.preamble);
  }
  Launch(options);
}

void PtyTerminal::Launch(const LaunchOptions& options) {
  std::vector<std::string> env = Environment(options);
  std::vector<std::string> args = {ProgramPath(options.program, env)};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  std::string dir = options.directory.string();

  started_ = Clock::now();
  initial_ = CookedModes();
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.cols);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (openpty(&master_, &slave_, nullptr, &initial_, &size) != 0) Fail("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  tcgetattr(slave_, &initial_);

  if (options.own_session) {
    // Until it runs the program, the child is a copy of us, and the kernel
    // counts that copy's pages in the program's peak memory (ru_maxrss): so
    // the heap memory we have freed goes back first, for the figure to be
    // the program's own.
    malloc_trim(0);
    leader_ = program_ = fork();
    if (leader_ < 0) Fail("fork");
    if (leader_ == 0) {
      close(master_);
      LeadOwnSession(slave_, dir.c_str(), argv.data(), envp.data());
    }
    leader_gone_ = static_cast<int>(syscall(SYS_pidfd_open, leader_, 0));
    return;
  }
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) Fail("pipe");
  leader_ = fork();
  if (leader_ < 0) Fail("fork");
  if (leader_ == 0) {
    close(master_);
    close(report[0]);
    LeadSession(slave_, report[1], dir.c_str(), argv.data(), envp.data());
  }
  close(report[1]);
  leader_gone_ = static_cast<int>(syscall(SYS_pidfd_open, leader_, 0));
  ssize_t got;
  do {
    got = read(report[0], &program_, sizeof program_);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got != static_cast<ssize_t>(sizeof program_)) Fail("starting " + options.program);
}

}  // namespace test_support
