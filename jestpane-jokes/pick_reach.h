// Where the picks of a count land: the line indices that the 2^24 generator
// states give, and how many states give each, found with the viewer's own
// line index. The index grows with the state for a count of 0 or more and
// shrinks for a negative count, so a binary search finds each boundary.
#pragma once

#include <cstdint>
#include <string>

namespace jestpane_jokes {

inline constexpr std::uint32_t kStates = std::uint32_t{1} << 24;

struct PickReach {
  std::int16_t lowest = 2;            // the indices reached run from lowest to highest,
  std::int16_t highest = 2;           // every one between them included
  std::uint32_t overflow_states = 0;  // states whose index leaves 16 bits
  std::uint32_t overflow_state = 0;   // one of them, when there are any
};

PickReach ReachOf(std::int16_t count);

// How many of the 2^24 states give the index.
std::uint32_t StatesOf(std::int16_t count, std::int16_t index);

// How often a share of the states comes up: "every pick", "about 1 pick in
// 48", "1 pick in 16777216".
std::string PickShare(std::uint64_t states);

}  // namespace jestpane_jokes
