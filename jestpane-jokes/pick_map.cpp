// The pick map, from the line indices the count reaches.
#include "jestpane-jokes/pick_map.h"

#include "jokes/joke_selection.h"

namespace jestpane_jokes {

// Tallies the states of each reachable index under the line it reads, so later lookups need no
// search.
PickMap::PickMap(std::int16_t count) : count_(count), reach_(ReachOf(count)), states_(65536, 0) {
  // The counter is 32 bits wide because a 16-bit one could never pass a highest index of 32767.
  for (std::int32_t index = reach_.lowest; index <= reach_.highest; ++index) {
    auto i = static_cast<std::int16_t>(index);
    states_[LinesToRead(i)] += jestpane_jokes::StatesOf(count, i);
  }
}

std::int16_t PickMap::IndexOf(std::size_t line) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(line));
}

std::uint64_t PickMap::StatesBeyond(std::size_t last, std::size_t& first,
                                    std::size_t& final) const {
  std::uint64_t states = 0;
  // Both stay 0 when no pick reads beyond `last`.
  first = final = 0;
  for (std::size_t line = last + 1; line < states_.size(); ++line) {
    if (states_[line] == 0) continue;
    if (first == 0) first = line;
    final = line;
    states += states_[line];
  }
  return states;
}

}  // namespace jestpane_jokes
