// What /proc tells about a running process: memory, CPU time, state, files.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>
#include <vector>

namespace test_support {

// A "Name:  value kB" or "Name:  value" line of /proc/<pid>/status.
std::optional<long> StatusValue(pid_t pid, std::string_view name);

// User plus system CPU time so far, in clock ticks.
std::optional<long> CpuTicks(pid_t pid);

// Voluntary and involuntary context switches so far, of all the process's
// threads (0 when the process is gone).
long ContextSwitches(pid_t pid);

// The one-letter state of /proc/<pid>/stat ('S' sleeping, 'T' stopped, ...),
// or '?' when the process is gone.
char ProcessState(pid_t pid);

// The processes that the process has started and that still run (or have
// not been waited for).
std::vector<pid_t> Children(pid_t pid);

// How many file descriptors the process has open.
std::optional<int> OpenFiles(pid_t pid);

// The system call the process is asleep in, with its first argument (for a
// write, the file descriptor); nullopt while it runs or when /proc does not say.
struct Syscall {
  long number = -1;
  long first_argument = -1;
};
std::optional<Syscall> SleepingIn(pid_t pid);

}  // namespace test_support
