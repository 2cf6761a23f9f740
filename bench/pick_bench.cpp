// The cost of a pick: the joke file read from its first line down to the
// chosen one, by the reader that PickJoke uses, against one plain read() of
// the same file and `wc -l` on it.
//
//   pick_bench make FILE            writes the largest joke file ("32E3")
//   pick_bench pick FILE LINE N     N picks landing on LINE (for callgrind; the
//                                   first pick of a process also binds libc's symbols)
//   pick_bench read FILE            one read() of the whole file (for callgrind)
//   pick_bench chunks FILE          the file read() in 64 KiB pieces (for callgrind)
//   pick_bench time FILE EMPTY N    medians of N rounds, as name=value lines
//
// The timed rounds interleave the contenders, so that a noisy neighbour slows
// them all alike and their ratios stay meaningful.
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
#include <string>
#include <vector>

#include "forms/failure.h"
#include "jokes/joke_data.h"
#include "jokes/joke_file.h"
#include "jokes/joke_line.h"
#include "jokes/joke_selection.h"
#include "jokes/line_reader.h"

extern char** environ;

namespace {

constexpr int kJokes = 32000;  // the most that the four characters "32E3" give
constexpr std::size_t kLineBytes = kJokeLineCharacters + 2;  // with CR LF

// A joke line of exactly 141 characters: lead, question in 70, answer in 69, closer.
std::string JokeLine(int n) {
  std::string question = "Why did joke number " + std::to_string(n) + " cross the road?";
  std::string answer = "To get to line " + std::to_string(n + 1) + " of the file.";
  question.resize(kQuestionWidth, ' ');
  answer.resize(kAnswerFieldWidth - 1, ' ');
  return " " + question + answer + "|";
}

int Make(const char* path) {
  std::ofstream out(path, std::ios::binary);
  out << "32E3\r\n";
  for (int n = 1; n <= kJokes; ++n) out << JokeLine(n) << "\r\n";
  return out ? 0 : 1;
}

// The bytes a pick of `line` reads through: the count line and the joke lines up to
// and with it.
std::size_t BytesThrough(int line) { return 6 + static_cast<std::size_t>(line - 1) * kLineBytes; }

}  // namespace

// One pick, as PickJoke does it after drawing its number: open, read from the
// first line down to `line`, split, close. Not inlined, so that callgrind can
// count just this.
extern "C" __attribute__((noinline)) bool BenchPick(const char* path, std::int16_t line) {
  FileSource file = OpenForReading(path, steps::kPickOpen, steps::kPickRead);
  LineReader reader(file);
  std::optional<std::string> chosen = ReadChosenLine(reader, line);
  if (!chosen) return false;
  JokeFields fields = SplitJokeLine(*chosen);
  Question = fields.question;
  std::optional<std::string_view> answer = AnswerOf(fields.answer_field);
  if (!answer) return false;
  Answer = *answer;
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
// sequential reader gets them.
extern "C" __attribute__((noinline)) bool BenchReadChunks(const char* path) {
  static char chunk[LineReader::kBufferSize];
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
  }
  ::close(fd);
  return n == 0;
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

// `wc -l path`, its output thrown away; the time from spawn to its end.
double TimeWc(const char* path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char wc[] = "wc", flag[] = "-l";
  std::string file = path;
  char* argv[] = {wc, flag, file.data(), nullptr};
  auto start = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, "wc", &actions, nullptr, argv, environ) != 0) std::exit(2);
  int status;
  ::waitpid(pid, &status, 0);
  auto took = Clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return Nanoseconds(took);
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

int Time(const char* path, const char* empty, int rounds) {
  const int lines[] = {2, 1 + kJokes / 2, 1 + kJokes};
  const char* names[] = {"first", "middle", "last"};
  std::size_t size = BytesThrough(1 + kJokes);
  std::vector<char> buffer(size + 1, 1);  // touched, so no page fault is timed
  std::vector<double> picks[3], reads, chunked, wcs, wc_empty;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < 3; ++i) {
      picks[i].push_back(TimeOne([&] { return BenchPick(path, static_cast<std::int16_t>(lines[i])); }));
    }
    reads.push_back(TimeOne([&] { return BenchRead(path, buffer.data(), buffer.size()); }));
    chunked.push_back(TimeOne([&] { return BenchReadChunks(path); }));
    wcs.push_back(TimeWc(path));
    wc_empty.push_back(TimeWc(empty));
  }
  for (int i = 0; i < 3; ++i) {
    std::printf("pick_%s_line=%d\npick_%s_bytes=%zu\npick_%s_ns=%.0f\n", names[i], lines[i],
                names[i], BytesThrough(lines[i]), names[i], Median(picks[i]));
  }
  std::printf("read_ns=%.0f\nchunked_ns=%.0f\nwc_ns=%.0f\nwc_empty_ns=%.0f\nfile_bytes=%zu\n",
              Median(reads), Median(chunked), Median(wcs), Median(wc_empty), size);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "make" && argc == 3) return Make(argv[2]);
    if (mode == "pick" && argc == 5) {
      for (int n = std::atoi(argv[4]); n > 0; --n) {
        if (!BenchPick(argv[2], static_cast<std::int16_t>(std::atoi(argv[3])))) return 1;
      }
      return 0;
    }
    if (mode == "read" && argc == 3) {
      std::vector<char> buffer(BytesThrough(1 + kJokes) + 1, 1);
      return BenchRead(argv[2], buffer.data(), buffer.size()) ? 0 : 1;
    }
    if (mode == "chunks" && argc == 3) return BenchReadChunks(argv[2]) ? 0 : 1;
    if (mode == "time" && argc == 5) return Time(argv[2], argv[3], std::atoi(argv[4]));
  } catch (const forms::Failure& failure) {
    std::fprintf(stderr, "pick_bench: %s\n", forms::ReportLine(failure, "JESTPANE").c_str());
    return 1;
  }
  std::fprintf(stderr,
               "usage: pick_bench make FILE | pick FILE LINE N | read FILE | chunks FILE | "
               "time FILE EMPTY N\n");
  return 2;
}
