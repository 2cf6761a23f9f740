// The lines that picks read for a count: for each file line, how many of the
// generator's states send a pick there, with "no line" (index 0) apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jestpane-jokes/pick_reach.h"

namespace jestpane_jokes {

class PickMap {
 public:
  explicit PickMap(std::int16_t count);

  std::int16_t count() const { return count_; }
  const PickReach& reach() const { return reach_; }
  // States whose pick reads `line` lines, the last of them being the one
  // used; line 0 means that no line is read. 0 past the last line a pick can read.
  std::uint32_t StatesOf(std::size_t line) const {
    return line < states_.size() ? states_[line] : 0;
  }
  // The line index whose pick reads `line` lines (the inverse of LinesToRead).
  static std::int16_t IndexOf(std::size_t line);
  // The states of the picks that read beyond line `last`, and the first and
  // the last line such picks need.
  std::uint64_t StatesBeyond(std::size_t last, std::size_t& first, std::size_t& final) const;

 private:
  std::int16_t count_;
  PickReach reach_;
  std::vector<std::uint32_t> states_;  // by line, 0..65535
};

}  // namespace jestpane_jokes
