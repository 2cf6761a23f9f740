// The time a program takes to take a big paste into a text box, on a
// pseudo-terminal: sent as xterm sends it with bracketed paste on, and as a
// terminal without bracketed paste sends it (plain typing). Prints
// name=value lines: the wall time from the first byte of the paste until the
// program has ended on the key sent after it, its CPU time, and its peak memory.
//
//   paste_bench [--dir DIR] [--bytes N] [--env NAME=VALUE]... -- PROGRAM [ARGS...]
//
// The program is started in DIR (it needs its joke file there), a click puts
// the focus into the lower text box, the paste follows, then Ctrl+F4, which
// closes Jestpane's window. Output is read all the while, so that neither side
// can block the other.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
  std::string dir;
  std::size_t bytes = 1 << 20;
  std::vector<std::string> env;
  std::vector<std::string> argv;
};

bool Parse(int argc, char** argv, Options& o) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    if (i + 1 >= argc) return false;
    std::string v = argv[++i];
    if (a == "--dir") {
      o.dir = v;
    } else if (a == "--bytes") {
      o.bytes = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--env") {
      o.env.push_back(v);
    } else {
      return false;
    }
  }
  for (++i; i < argc; ++i) o.argv.push_back(argv[i]);
  return !o.argv.empty();
}

// Lines of words with CR line ends, as a terminal sends pasted lines.
std::string PasteText(std::size_t bytes) {
  static constexpr std::string_view kLine =
      "Why did the riddle cross the road? To get to the other punchline.\r";
  std::string text;
  text.reserve(bytes);
  while (text.size() < bytes) text += kLine.substr(0, std::min(kLine.size(), bytes - text.size()));
  return text;
}

class Session {
 public:
  explicit Session(const Options& o) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
      std::perror("forkpty");
      std::exit(1);
    }
    if (pid_ == 0) {
      for (const std::string& e : o.env) putenv(const_cast<char*>(e.c_str()));
      if (!o.dir.empty() && chdir(o.dir.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : o.argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~Session() {
    if (!ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }

  // Reads output until none has come for `quiet`.
  void Quiet(std::chrono::milliseconds quiet) {
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0 || !Drain()) return;
    }
  }

  // Writes everything, reading output meanwhile.
  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      pollfd p{master_, POLLIN | POLLOUT, 0};
      if (poll(&p, 1, 10'000) <= 0) {
        std::fprintf(stderr, "the program stopped reading\n");
        std::exit(1);
      }
      if (p.revents & POLLIN) Drain();
      if (p.revents & POLLOUT) {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
      }
    }
  }

  // Waits for the end, reading output meanwhile; false when it does not come in time.
  bool WaitExit(std::chrono::seconds deadline) {
    auto until = Clock::now() + deadline;
    while (Clock::now() < until) {
      pid_t done = wait4(pid_, &status_, WNOHANG, &usage_);
      if (done == pid_) {
        ended_ = true;
        return true;
      }
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 1) > 0) Drain();
    }
    return false;
  }

  int status() const { return status_; }
  const rusage& usage() const { return usage_; }

 private:
  bool Drain() {
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    return n > 0;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  rusage usage_{};
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// One session: the paste, bracketed or not, then Ctrl+F4.
void Run(const Options& o, bool bracketed, const char* name) {
  Session session(o);
  session.Quiet(300ms);                          // the first frame
  session.Send("\033[<0;21;10M\033[<0;21;10m");  // a click into the lower text box
  session.Quiet(100ms);
  std::string paste = PasteText(o.bytes);
  if (bracketed) paste = "\033[200~" + paste + "\033[201~";
  auto start = Clock::now();
  session.Send(paste);
  session.Send("\033[1;5S");
  if (!session.WaitExit(120s)) {
    std::fprintf(stderr, "%s: the program did not end\n", name);
    std::exit(1);
  }
  auto taken = std::chrono::duration<double>(Clock::now() - start).count();
  const rusage& u = session.usage();
  bool ok = WIFEXITED(session.status()) && WEXITSTATUS(session.status()) == 0;
  std::printf("%s_seconds=%.4f\n", name, taken);
  std::printf("%s_cpu_seconds=%.4f\n", name, Seconds(u.ru_utime) + Seconds(u.ru_stime));
  std::printf("%s_peak_kb=%ld\n", name, u.ru_maxrss);
  std::printf("%s_status_ok=%d\n", name, ok ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: paste_bench [--dir DIR] [--bytes N] [--env NAME=VALUE]... -- PROGRAM\n");
    return 2;
  }
  std::printf("paste_bytes=%zu\n", o.bytes);
  Run(o, true, "bracketed");
  Run(o, false, "typed");
  Options small = o;
  small.bytes = 1024;
  Run(small, true, "small");
  return 0;
}
