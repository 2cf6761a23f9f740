// The cost of a pick: the joke file read from its first line down to the
// chosen one, by the steps that PickJoke's reading is made of, against a plain loop of 64 KiB
// read() calls over the same bytes (the way the pick reads them), one read()
// of the whole file, and `wc -l` on it.
//
//   pick_bench make FILE SHAPE      writes a joke file of the largest count ("32E3"):
//                                   SHAPE short: lines of 95 to 115 bytes, as real
//                                   files have; long: lines of 141 characters;
//                                   wide: lines of 3000 bytes (about 100 MB)
//   pick_bench pick FILE LINE N     N picks landing on LINE (for callgrind; the
//                                   first pick of a process also binds libc's symbols)
//   pick_bench read FILE            one read() of the whole file (for callgrind)
//   pick_bench chunks FILE [BYTES]  the file read() in 64 KiB pieces until BYTES have
//                                   come (all of it without): where a pick stops reading
//   pick_bench time FILE EMPTY N    in-process medians of N rounds, as name=value lines
//   pick_bench processes FILE LINE N  whole processes: a pick of LINE against the
//                                   read loop, N pairs, as name=value lines
//
// The timed rounds interleave the contenders, so that a noisy neighbour slows
// them all alike and their ratios stay meaningful; a ratio is the median of
// the ratios of the pairs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "failure/failure.h"
#include "jokes/count_and_pick.h"
#include "jokes/joke_file.h"
#include "jokes/joke_line.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"

extern char** environ;

namespace {

constexpr int kJokes = 32000;  // the most that the four characters "32E3" give

// A joke line: lead, question filled up to 70, answer, closer, filled up to
// `length` characters (at least the answer's end).
std::string JokeLine(int n, std::size_t length) {
  std::string question = "Why did joke number " + std::to_string(n) + " cross the road?";
  std::string answer = "To get to line " + std::to_string(n + 1) + ".";
  question.resize(kQuestionWidth, ' ');
  std::string line = " " + question + answer;
  if (length > kJokeLineCharacters) {
    line.resize(kJokeLineCharacters - 1, ' ');
    line += "|";
    line.resize(length, '.');
  } else {
    line.resize(length - 1, ' ');
    line += "|";
  }
  return line;
}

int Make(const char* path, const std::string& shape) {
  std::ofstream out(path, std::ios::binary);
  out << "32E3\r\n";
  for (int n = 1; n <= kJokes; ++n) {
    std::size_t length = shape == "short"  ? 95 + (n * 7919) % 21
                         : shape == "wide" ? 2998
                                           : kJokeLineCharacters;
    out << JokeLine(n, length) << "\r\n";
  }
  return out ? 0 : 1;
}

// The bytes a pick of `line` reads through: the lines up to and with it, and
// the line feed behind it.
std::size_t BytesThrough(const char* path, int line) {
  std::ifstream in(path, std::ios::binary);
  std::size_t bytes = 0;
  for (int n = 0; n < line && in; ++n) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    bytes += static_cast<std::size_t>(in.gcount());
  }
  return bytes;
}

std::size_t FileSize(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return static_cast<std::size_t>(in.tellg());
}

}  // namespace

namespace {
// The joke picked last, kept as the program keeps it, so that a pick after
// the first reuses its strings.
Joke picked;
}  // namespace

// One pick, as PickJokeFrom makes it after drawing its number: open, read
// from the first line down to `line`, split, close; a failure is raised. Not
// inlined, so that callgrind can count just this.
extern "C" __attribute__((noinline)) bool BenchPick(const char* path, std::int16_t line) {
  FileSource file = OpenForReading(path, steps::kPickOpen, steps::kPickRead);
  LineReader reader(file);
  SplitPickedLine(ReadPickedLine(reader, line), picked.question, picked.answer);
  file.Close();
  return true;
}

// One plain read() of the whole file into a buffer made ready beforehand.
extern "C" __attribute__((noinline)) bool BenchRead(const char* path, char* into,
                                                    std::size_t size) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::read(fd, into, size);
  ::close(fd);
  return n > 0;
}

// The same bytes read() through a buffer of the reader's size, as any
// sequential reader gets them, up to `limit` bytes (the pick stops in the
// buffer that holds its line).
extern "C" __attribute__((noinline)) bool BenchReadChunks(const char* path, std::size_t limit) {
  static char chunk[64 * 1024];  // the way the pick reads today, whatever it comes to read
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = 0;
  for (std::size_t done = 0; done < limit; done += static_cast<std::size_t>(n)) {
    n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
  }
  ::close(fd);
  return n >= 0;
}

namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d) {
  return std::chrono::duration<double, std::nano>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
double TimeOne(F&& f) {
  auto start = Clock::now();
  if (!f()) {
    std::fprintf(stderr, "pick_bench: a timed step failed\n");
    std::exit(2);
  }
  return Nanoseconds(Clock::now() - start);
}

// `argv` as a process of its own, its output thrown away; the time from
// spawn to its end.
double TimeProcess(std::vector<std::string> argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  auto start = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) std::exit(2);
  int status;
  ::waitpid(pid, &status, 0);
  auto took = Clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "pick_bench: %s failed\n", argv[0].c_str());
    std::exit(2);
  }
  return Nanoseconds(took);
}

int Time(const char* path, const char* empty, int rounds) {
  const int lines[] = {2, 1 + kJokes / 2, 1 + kJokes};
  const char* names[] = {"first", "middle", "last"};
  std::size_t size = FileSize(path);
  std::size_t through[3];
  for (int i = 0; i < 3; ++i) through[i] = BytesThrough(path, lines[i]);
  std::vector<char> buffer(size + 1, 1);  // touched, so no page fault is timed
  std::vector<double> picks[3], reads, chunked, wcs, wc_empty;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < 3; ++i) {
      picks[i].push_back(
          TimeOne([&] { return BenchPick(path, static_cast<std::int16_t>(lines[i])); }));
    }
    reads.push_back(TimeOne([&] { return BenchRead(path, buffer.data(), buffer.size()); }));
    chunked.push_back(TimeOne([&] { return BenchReadChunks(path, size); }));
    wcs.push_back(TimeProcess({"wc", "-l", path}));
    wc_empty.push_back(TimeProcess({"wc", "-l", empty}));
  }
  for (int i = 0; i < 3; ++i) {
    std::printf("pick_%s_line=%d\npick_%s_bytes=%zu\npick_%s_ns=%.0f\n", names[i], lines[i],
                names[i], through[i], names[i], Median(picks[i]));
  }
  std::printf("read_ns=%.0f\nchunked_ns=%.0f\nwc_ns=%.0f\nwc_empty_ns=%.0f\nfile_bytes=%zu\n",
              Median(reads), Median(chunked), Median(wcs), Median(wc_empty), size);
  return 0;
}

// A pick as a whole process against the read loop over the same bytes as a
// whole process, the two in turn.
int Processes(const char* self, const char* path, int line, int rounds) {
  std::string through = std::to_string(BytesThrough(path, line));
  std::vector<double> picks, loops, ratios;
  for (int r = 0; r < rounds + 1; ++r) {
    double pick = TimeProcess({self, "pick", path, std::to_string(line), "1"});
    double loop = TimeProcess({self, "chunks", path, through});
    if (r == 0) continue;  // the first pair warms the page cache
    picks.push_back(pick);
    loops.push_back(loop);
    ratios.push_back(pick / loop);
  }
  std::printf("process_pick_ns=%.0f\nprocess_loop_ns=%.0f\nprocess_ratio=%.3f\n", Median(picks),
              Median(loops), Median(ratios));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "make" && argc == 4) return Make(argv[2], argv[3]);
    if (mode == "pick" && argc == 5) {
      for (int n = std::atoi(argv[4]); n > 0; --n) {
        if (!BenchPick(argv[2], static_cast<std::int16_t>(std::atoi(argv[3])))) return 1;
      }
      return 0;
    }
    if (mode == "read" && argc == 3) {
      std::vector<char> buffer(FileSize(argv[2]) + 1, 1);
      return BenchRead(argv[2], buffer.data(), buffer.size()) ? 0 : 1;
    }
    if (mode == "chunks" && (argc == 3 || argc == 4)) {
      std::size_t limit = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : SIZE_MAX;
      return BenchReadChunks(argv[2], limit) ? 0 : 1;
    }
    if (mode == "time" && argc == 5) return Time(argv[2], argv[3], std::atoi(argv[4]));
    if (mode == "processes" && argc == 5) {
      return Processes(argv[0], argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
  } catch (const forms::Failure& failure) {
    std::fprintf(stderr, "pick_bench: %s\n", forms::ReportLine(failure, "JESTPANE").c_str());
    return 1;
  }
  std::fprintf(stderr,
               "usage: pick_bench make FILE short|long|wide | pick FILE LINE N | read FILE | "
               "chunks FILE [BYTES] | time FILE EMPTY N | processes FILE LINE N\n");
  return 2;
}
