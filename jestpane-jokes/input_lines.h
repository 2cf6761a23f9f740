// Reading make's input from a file descriptor, one line at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace jestpane_jokes {

// Longer lines are cut here and marked: no joke comes near it.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Calls `take` with each line, without its line feed, and whether it was cut,
// until the input ends or `take` returns false. Returns 0, or the errno of a
// failed read.
int ReadInputLines(int fd, const std::function<bool(std::string_view line, bool cut)>& take);

}  // namespace jestpane_jokes
