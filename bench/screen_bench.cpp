// One session of a program in a pseudo-terminal, measured: the time to its
// first full frame, the bytes of each frame against the fewest that could show
// it, the time from a key to its frame, what it does while nobody types, and
// its peak memory. Prints name=value lines, one per figure and frame; the
// caller runs several sessions and takes the medians. The first screen is
// also drawn afresh in this process by the program's renderer, with rep
// proven and without, each checked to show the same picture.
//
//   screen_bench [--dir DIR] [--env NAME=VALUE]... [--clicks N] [--idle SECONDS]
//                [--quit BYTES] [--strace LOG] [--dump yes] -- PROGRAM [ARGS...]
//
// --clicks N presses Enter N times, one frame each, named answer and joke in
// turn (the first press shows the answer, the next one brings a new joke).
// --quit is sent at the end, with \r, \e and \xNN understood.
// --strace runs the program under strace, logging every system call, and
// counts its writes per frame.
// --dump yes shows each frame's picture on standard error, to see what was measured.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/command_line.h"
#include "bench/drawn_afresh.h"
#include "bench/least_bytes.h"
#include "tests/support/process_info.h"
#include "tests/support/pty_terminal.h"

namespace {

using namespace std::chrono_literals;
using test_support::Burst;
using test_support::Clock;
using test_support::PtyTerminal;

constexpr int kCols = 80;
constexpr int kRows = 25;
constexpr auto kQuiet = 200ms;  // a frame is over when the program is this quiet

struct Options {
  bench::CommandLine line;
  int clicks = 0;
  int idle_seconds = 0;
  std::string quit;
  std::string strace_log;
  bool dump = false;
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'r')
      out += '\r';
    else if (c == 'n')
      out += '\n';
    else if (c == 'e')
      out += '\x1b';
    else if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else
      out += c;
  }
  return out;
}

bool Parse(int argc, char** argv, Options& o) {
  return bench::ParseCommandLine(argc, argv, o.line,
                                 [&o](std::string_view name, const std::string& value) {
                                   if (name == "--clicks") {
                                     o.clicks = std::atoi(value.c_str());
                                   } else if (name == "--idle") {
                                     o.idle_seconds = std::atoi(value.c_str());
                                   } else if (name == "--quit") {
                                     o.quit = Unescape(value);
                                   } else if (name == "--strace") {
                                     o.strace_log = value;
                                   } else if (name == "--dump") {
                                     o.dump = value == "yes";
                                   } else {
                                     return false;
                                   }
                                   return true;
                                 });
}

// The frame's bytes, control bytes made visible, then the picture they made.
void Dump(const char* what, const std::string& bytes, const PtyTerminal& program) {
  std::string seen;
  for (unsigned char b : bytes) {
    if (b == 0x1B)
      seen += "\\e";
    else if (b < 0x20)
      seen += "\\x" + std::string(1, "0123456789abcdef"[b >> 4]) + "0123456789abcdef"[b & 15];
    else
      seen += static_cast<char>(b);
  }
  std::fprintf(stderr, "-- %s\n%s\n%s", what, seen.c_str(), program.screen().Dump().c_str());
}

// The program's own session on a terminal of kCols x kRows, in `dir`, with an
// environment of PATH and HOME plus `env` (NAME=value).
test_support::LaunchOptions Launch(const std::vector<std::string>& argv,
                                   const std::vector<std::string>& env, const std::string& dir) {
  test_support::LaunchOptions launch;
  launch.program = argv[0];
  launch.args.assign(argv.begin() + 1, argv.end());
  launch.directory = dir;
  launch.cols = kCols;
  launch.rows = kRows;
  launch.own_session = true;
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  launch.environment = {std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
                        std::string("HOME=") + (home ? home : "/")};
  launch.environment->insert(launch.environment->end(), env.begin(), env.end());
  return launch;
}

// The context switches of all the process's threads, and its CPU time.
struct Counters {
  long cpu_ticks = 0;
  long context_switches = 0;
};
Counters CountersOf(pid_t pid) {
  return {test_support::CpuTicks(pid).value_or(0), test_support::ContextSwitches(pid)};
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double WallSeconds() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The writes to the terminal in an strace log (-f -ttt -y), counted per phase:
// phase k holds the writes made after the k-th boundary and before the next one.
void CountWrites(const std::string& log, const std::vector<double>& boundaries,
                 const std::vector<std::string>& names) {
  std::vector<int> writes(boundaries.size(), 0);
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    // "PID SECONDS.MICROS write(FD</dev/pts/N>, ..." -- a resumed call was
    // counted at its start. Writes to pipes, event counters or files are not frames.
    std::size_t call = line.find(" write(");
    if (call == std::string::npos) continue;
    std::size_t path = line.find('<', call);
    if (path == std::string::npos || (line.compare(path + 1, 9, "/dev/pts/") != 0 &&
                                      line.compare(path + 1, 8, "/dev/tty") != 0)) {
      continue;
    }
    std::size_t time_at = line.find(' ');
    double when = std::atof(line.c_str() + time_at + 1);
    std::size_t phase = 0;
    while (phase + 1 < boundaries.size() && boundaries[phase + 1] <= when) ++phase;
    ++writes[phase];
  }
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::printf("%s_writes=%d\n", names[k].c_str(), writes[k]);
  }
}

// The first screen drawn afresh by the renderer in this process, with rep
// proven for every glyph and with nothing proven: its bytes, and whether
// they show the picture that the program showed, cursor and all.
void DrawFirstAfresh(const forms::Grid& grid, const bench::Snapshot& blank,
                     const bench::Snapshot& shown, const std::vector<std::string>& env) {
  const struct {
    const char* name;
    forms::terminal::RepeatProof proof;
  } ways[] = {{"repeat", {true, true}}, {"plain", {false, false}}};
  for (const auto& way : ways) {
    std::string why_not;
    std::string bytes =
        bench::DrawAfresh(grid, {shown.cursor_col, shown.cursor_row}, env, way.proof, why_not);
    if (bytes.empty()) {
      std::fprintf(stderr, "screen_bench: cannot draw the first screen afresh: %s\n",
                   why_not.c_str());
      return;
    }
    test_support::VirtualScreen terminal(blank.cols, blank.rows);
    terminal.Feed(bytes);
    bench::Snapshot drawn = bench::Snap(terminal);
    bool same = drawn.cells == shown.cells && drawn.cursor_row == shown.cursor_row &&
                drawn.cursor_col == shown.cursor_col && !drawn.cursor_visible;
    std::printf("afresh_%s_bytes=%zu\nafresh_%s_same=%d\n", way.name, bytes.size(), way.name,
                same ? 1 : 0);
  }
}

int Run(const Options& o) {
  const std::vector<std::string>& program_argv = o.line.program;
  std::vector<std::string> argv = program_argv, env = o.line.env;
  if (!o.strace_log.empty()) {
    // The program gets its environment through strace, which itself runs in a
    // plain one: a clock faked for the program must not fake strace's times.
    argv = {"strace", "-f", "-ttt", "-y", "-o", o.strace_log};
    for (const std::string& e : o.line.env) argv.insert(argv.end(), {"-E", e});
    argv.push_back("--");
    argv.insert(argv.end(), program_argv.begin(), program_argv.end());
    env.clear();
    for (const std::string& e : o.line.env) {
      if (e.rfind("LD_PRELOAD=", 0) != 0 && e.rfind("FAKETIME", 0) != 0) env.push_back(e);
    }
  }
  std::vector<double> boundaries{WallSeconds()};
  std::vector<std::string> phases{"first"};
  PtyTerminal program(Launch(argv, env, o.line.dir));

  bench::Snapshot before = bench::Snap(program.screen());
  Burst first = program.ReadBurst(kQuiet, 20s);
  if (first.bytes.empty()) {
    std::fprintf(stderr, "screen_bench: %s drew nothing\n", program_argv[0].c_str());
    return 1;
  }
  bench::Snapshot shown = bench::Snap(program.screen());
  if (o.dump) Dump("first frame", first.bytes, program);
  const bench::Snapshot blank = before, first_screen = shown;
  std::printf(
      "startup_us=%.0f\nfirst_bytes=%zu\nfirst_least=%zu\nfirst_least_erase=%zu\n"
      "first_least_repeat=%zu\nfirst_modes=%zu\n",
      Micros(first.last - program.started()), first.bytes.size(), bench::LeastBytes(before, shown),
      bench::LeastBytesErasing(before, shown, bench::Repeat::No),
      bench::LeastBytesErasing(before, shown, bench::Repeat::Yes), bench::ModeBytes(first.bytes));
  std::optional<forms::Grid> first_grid = bench::GridShown(program.screen());

  if (o.idle_seconds > 0 && o.strace_log.empty()) {
    // The terminal's answers to what the first frame asked (the kind of
    // terminal, say) are input: the program takes them before the quiet starts.
    program.ReadBurst(kQuiet, kQuiet);
    Counters was = CountersOf(program.pid());
    auto idle = std::chrono::seconds(o.idle_seconds);
    Burst meanwhile = program.ReadBurst(idle, idle);
    Counters is = CountersOf(program.pid());
    std::printf("idle_seconds=%d\nidle_cpu_ticks=%ld\nidle_switches=%ld\nidle_bytes=%zu\n",
                o.idle_seconds, is.cpu_ticks - was.cpu_ticks,
                is.context_switches - was.context_switches, meanwhile.bytes.size());
  }

  for (int k = 0; k < o.clicks; ++k) {
    const char* name = k % 2 == 0 ? "answer" : "joke";
    before = bench::Snap(program.screen());
    boundaries.push_back(WallSeconds());
    phases.push_back(std::string(name) + "_" + std::to_string(k / 2 + 1));
    // Written without reading, so that all of the frame is read as one burst.
    Clock::time_point sent = Clock::now();
    program.SendUnread("\r");
    Burst frame = program.ReadBurst(kQuiet, 10s);
    if (frame.bytes.empty()) {
      std::fprintf(stderr, "screen_bench: no frame after press %d\n", k + 1);
      return 1;
    }
    shown = bench::Snap(program.screen());
    if (o.dump) Dump(name, frame.bytes, program);
    std::size_t least = bench::LeastBytes(before, shown);
    std::size_t erasing = bench::LeastBytesErasing(before, shown, bench::Repeat::Yes);
    std::printf(
        "%s_bytes=%zu\n%s_least=%zu\n%s_least_repeat=%zu\n%s_ratio=%.3f\n%s_latency_us=%.0f\n",
        name, frame.bytes.size(), name, least, name, erasing, name,
        static_cast<double>(frame.bytes.size()) / static_cast<double>(least ? least : 1), name,
        Micros(frame.last - sent));
  }

  if (o.strace_log.empty()) {
    std::printf("vmhwm_kb=%ld\n", test_support::StatusValue(program.pid(), "VmHWM").value_or(-1));
  }
  boundaries.push_back(WallSeconds());
  phases.push_back("end");
  if (!o.quit.empty()) program.Send(o.quit);
  std::optional<test_support::ExitStatus> status = program.WaitExit(5s);
  if (!status) {
    std::fprintf(stderr, "screen_bench: %s did not end\n", program_argv[0].c_str());
    return 1;
  }
  std::printf("exit=%d\n", status->signaled ? 128 + status->value : status->value);
  if (!o.strace_log.empty()) CountWrites(o.strace_log, boundaries, phases);
  if (first_grid) DrawFirstAfresh(*first_grid, blank, first_screen, o.line.env);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: screen_bench [--dir DIR] [--env NAME=VALUE]... [--clicks N] "
        "[--idle SECONDS] [--quit BYTES] [--strace LOG] [--dump yes] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  return Run(options);
}
