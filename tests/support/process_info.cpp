// Reading /proc for the process checks.
#include "tests/support/process_info.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace test_support {
namespace {

std::string ProcPath(pid_t pid, const char* leaf) {
  return "/proc/" + std::to_string(pid) + "/" + leaf;
}

// The fields of /proc/<pid>/stat after the command name, which may hold blanks.
std::optional<std::string> StatTail(pid_t pid) {
  std::ifstream in(ProcPath(pid, "stat"));
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 > line.size()) return std::nullopt;
  return line.substr(close + 2);
}

// The value of a status file's line when it is the "Name:  value" line of `name`.
std::optional<long> FieldValue(const std::string& line, std::string_view name) {
  if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
      line[name.size()] == ':')
    return std::stol(line.substr(name.size() + 1));
  return std::nullopt;
}

// A "Name:  value" line of a status file.
std::optional<long> StatusLine(const std::filesystem::path& status, std::string_view name) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line))
    if (auto value = FieldValue(line, name)) return value;
  return std::nullopt;
}

// One thread's voluntary and involuntary switches, from one read of its status file.
long ThreadSwitches(const std::filesystem::path& status) {
  std::ifstream in(status);
  std::optional<long> voluntary, involuntary;
  std::string line;
  while ((!voluntary || !involuntary) && std::getline(in, line)) {
    if (!voluntary) voluntary = FieldValue(line, "voluntary_ctxt_switches");
    if (!involuntary) involuntary = FieldValue(line, "nonvoluntary_ctxt_switches");
  }
  return voluntary.value_or(0) + involuntary.value_or(0);
}

}  // namespace

std::optional<long> StatusValue(pid_t pid, std::string_view name) {
  return StatusLine(ProcPath(pid, "status"), name);
}

long ContextSwitches(pid_t pid) {
  long count = 0;
  std::error_code error;
  std::filesystem::directory_iterator it(ProcPath(pid, "task"), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    count += ThreadSwitches(it->path() / "status");
  }
  return count;
}

std::optional<long> CpuTicks(pid_t pid) {
  auto tail = StatTail(pid);
  if (!tail) return std::nullopt;
  // The tail starts with field 3 (state); utime and stime are fields 14 and 15.
  std::istringstream fields(*tail);
  std::string field;
  long utime = 0, stime = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) stime = std::stol(field);
  }
  return utime + stime;
}

std::optional<Syscall> SleepingIn(pid_t pid) {
  std::ifstream in(ProcPath(pid, "syscall"));
  std::string number, argument;
  if (!(in >> number >> argument) || number == "running") return std::nullopt;
  try {
    return Syscall{std::stol(number), std::stol(argument, nullptr, 16)};
  } catch (const std::exception&) {
    return std::nullopt;  // "-1 0x..." while in no system call, or unreadable
  }
}

char ProcessState(pid_t pid) {
  auto tail = StatTail(pid);
  return tail && !tail->empty() ? (*tail)[0] : '?';
}

std::vector<pid_t> Children(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child; in >> child;) children.push_back(child);
  return children;
}

std::optional<int> OpenFiles(pid_t pid) {
  std::error_code error;
  std::filesystem::directory_iterator it(ProcPath(pid, "fd"), error);
  if (error) return std::nullopt;
  int count = 0;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) ++count;
  return count;
}

}  // namespace test_support
