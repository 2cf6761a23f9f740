// The boundaries between the line indices, by binary search over the states.
#include "jestpane-jokes/pick_reach.h"

#include <cmath>
#include <optional>

#include "jokes/joke_selection.h"

namespace jestpane_jokes {
namespace {

constexpr std::int32_t kPastRange = 32768;  // stands for an index that leaves 16 bits

// The index as a key that never falls as the state grows.
std::int32_t Key(std::int16_t count, std::uint32_t state) {
  std::optional<std::int16_t> index = LineIndex(count, state);
  if (!index) return kPastRange;
  return count >= 0 ? *index : -*index;
}

// The first state whose key is at least `key`, or kStates.
std::uint32_t FirstState(std::int16_t count, std::int32_t key) {
  std::uint32_t low = 0, high = kStates;
  while (low < high) {
    std::uint32_t mid = low + (high - low) / 2;
    if (Key(count, mid) >= key) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

}  // namespace

PickReach ReachOf(std::int16_t count) {
  PickReach reach;
  if (count < 0) {
    reach.lowest = *LineIndex(count, kStates - 1);
    reach.highest = *LineIndex(count, 0);
    return reach;
  }
  std::uint32_t overflow = FirstState(count, kPastRange);
  reach.lowest = *LineIndex(count, 0);
  reach.highest = *LineIndex(count, overflow - 1);
  reach.overflow_states = kStates - overflow;
  reach.overflow_state = overflow;
  return reach;
}

std::uint32_t StatesOf(std::int16_t count, std::int16_t index) {
  std::int32_t key = count >= 0 ? index : -index;
  return FirstState(count, key + 1) - FirstState(count, key);
}

std::string PickShare(std::uint64_t states) {
  if (states >= kStates) return "every pick";
  if (states == 0) return "no pick";
  if (kStates % states == 0) return "1 pick in " + std::to_string(kStates / states);
  double in = static_cast<double>(kStates) / static_cast<double>(states);
  if (in >= 1.95) return "about 1 pick in " + std::to_string(std::llround(in));
  long tenths = std::lround(10.0 / in);
  if (tenths >= 10) return "nearly every pick";
  return "about " + std::to_string(tenths) + " picks in 10";
}

}  // namespace jestpane_jokes
