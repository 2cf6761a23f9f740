// A program run in a pseudo-terminal of its own, its output timed as it comes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// What the program wrote in one go: from the first byte until it fell quiet.
struct Burst {
  std::string bytes;
  Clock::time_point first{};
  Clock::time_point last{};  // when the last byte came
};

struct ProcessCounters {
  long cpu_ticks = 0;         // user + system time, all threads
  long context_switches = 0;  // voluntary + involuntary, all threads
};

class PtyProcess {
 public:
  // Starts `argv` in a fresh terminal of `cols` x `rows`, in `dir` (unless
  // empty), with an environment of PATH and HOME plus `env` (NAME=value).
  PtyProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir, int cols, int rows);
  ~PtyProcess();  // ends the program if it still runs
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  // Sends input as typed, and returns when it was sent.
  Clock::time_point Send(std::string_view bytes);

  // Waits up to `deadline` for output, then reads until none has come for
  // `quiet`. An empty burst when nothing came.
  Burst ReadBurst(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline);

  // Waits for the end, reading what comes meanwhile; false when it did not end in time.
  bool WaitExit(std::chrono::milliseconds deadline);
  int status() const { return status_; }

  ProcessCounters Counters() const;
  // A line of /proc/<pid>/status ("VmHWM", ...) as a number of kB; -1 when absent.
  long StatusKb(std::string_view field) const;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  Clock::time_point started_;
};

}  // namespace bench
