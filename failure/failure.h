// A run-time failure: its message and the code address of the failing step.
//
// The forms runtime reports failures, and the joke rules, which know nothing
// of the runtime, raise them: so the type stands in a library below both.
// Its names are the runtime's, in its namespace, since the report they make
// is the runtime's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// Raised (thrown) where it happens, it leaves the procedure it happens in;
// the runtime catches it where it called the procedure and reports it once,
// as the run ends: the report line, then exit status 255.
// The address names the failing step; it is fixed for each step, so the same
// failure always shows the same address.
struct Failure {
  std::string_view message;
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// The runtime's failure messages.
namespace failures {
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kTooManyFiles = "Too many files";
inline constexpr std::string_view kPermissionDenied = "Permission denied";
inline constexpr std::string_view kPathFileAccess = "Path/File access error";
inline constexpr std::string_view kInputPastEnd = "Input past end of file";
inline constexpr std::string_view kIllegalFunctionCall = "Illegal function call";
inline constexpr std::string_view kOverflow = "Overflow";
inline constexpr std::string_view kOutOfMemory = "Out of memory";
}  // namespace failures

[[noreturn]] inline void Raise(Failure failure) { throw failure; }

// "<message> in module <module> at address SSSS:OOOO", without line ends.
std::string ReportLine(const Failure& failure, std::string_view module);

}  // namespace forms
