// Reading make's input from a file descriptor, one line at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace jestpane_jokes {

// No joke line comes near this length: a line that passes it ends the reading.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Calls `take` with each line, without its line feed, until the input ends or
// `take` returns false. A line longer than kMaxLineBytes is handed on as soon
// as it is known to be, cut there and marked, and nothing more is read: an
// endless input without a line end costs no more time or memory than that.
// Returns 0, or the errno of a failed read.
int ReadInputLines(int fd, const std::function<bool(std::string_view line, bool cut)>& take);

}  // namespace jestpane_jokes
