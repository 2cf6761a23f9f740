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
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/command_line.h"
#include "tests/support/pty_terminal.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using test_support::Clock;

struct Options {
  bench::CommandLine line;
  std::size_t bytes = 1 << 20;
};

bool Parse(int argc, char** argv, Options& o) {
  return bench::ParseCommandLine(argc, argv, o.line,
                                 [&o](std::string_view name, const std::string& value) {
                                   if (name != "--bytes") return false;
                                   o.bytes = std::strtoull(value.c_str(), nullptr, 10);
                                   return true;
                                 });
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

// The program's own session on an 80 x 25 terminal, in the environment we
// have with `env` added.
test_support::LaunchOptions Launch(const Options& o) {
  test_support::LaunchOptions launch;
  launch.program = o.line.program[0];
  launch.args.assign(o.line.program.begin() + 1, o.line.program.end());
  launch.directory = o.line.dir;
  launch.own_session = true;
  std::vector<std::string>& env = launch.environment.emplace();
  for (char** e = environ; *e; ++e) env.push_back(*e);
  for (const std::string& setting : o.line.env) {  // in place of ours of the same name
    std::string name = setting.substr(0, setting.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(setting);
  }
  return launch;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// One session: the paste, bracketed or not, then Ctrl+F4.
void Run(const Options& o, bool bracketed, const char* name) {
  test_support::PtyTerminal session(Launch(o));
  session.WaitQuiet(300ms);                      // the first frame
  session.Send("\033[<0;21;10M\033[<0;21;10m");  // a click into the lower text box
  session.WaitQuiet(100ms);
  std::string paste = PasteText(o.bytes);
  if (bracketed) paste = "\033[200~" + paste + "\033[201~";
  auto start = Clock::now();
  session.Send(paste);
  session.Send("\033[1;5S");
  std::optional<test_support::ExitStatus> status = session.WaitExit(120s);
  if (!status) {
    std::fprintf(stderr, "%s: the program did not end\n", name);
    std::exit(1);
  }
  auto taken = std::chrono::duration<double>(session.ended_at() - start).count();
  const rusage& u = session.usage();
  bool ok = *status == test_support::ExitStatus::Exited(0);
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
