// Where picks land: the line indices and their shares of the states, against
// a walk through every one of the 2^24 states.
#include "jestpane-jokes/pick_reach.h"

#include <gtest/gtest.h>

#include <vector>

#include "jestpane-jokes/pick_map.h"
#include "jokes/joke_selection.h"

namespace {

using namespace jestpane_jokes;

TEST(PickReachTest, EveryStateIsCountedOnceForItsIndex) {
  // A small count, a negative one and the largest that 16 bits with a sign can hold.
  for (std::int16_t count : {7, -5, 32767}) {
    SCOPED_TRACE(count);
    // Indices run from -32768 to 32767, and adding 32768 makes them positions from 0 to 65535:
    // index -1 is counted at 32767.
    std::vector<std::uint32_t> walked(65536, 0);  // states by index + 32768
    std::uint32_t overflow = 0;
    for (std::uint32_t s = 0; s < kStates; ++s) {
      std::optional<std::int16_t> index = LineIndex(count, s);
      if (index) {
        ++walked[static_cast<std::size_t>(*index + 32768)];
      } else {
        ++overflow;
      }
    }
    PickReach reach = ReachOf(count);
    EXPECT_EQ(reach.overflow_states, overflow);
    // The example state means something only if at least one state overflows.
    if (overflow > 0) {
      EXPECT_FALSE(LineIndex(count, reach.overflow_state));
    }
    std::optional<int> lowest, highest;
    for (int i = 0; i < 65536; ++i) {
      if (walked[static_cast<std::size_t>(i)] == 0) continue;
      if (!lowest) lowest = i - 32768;
      highest = i - 32768;
    }
    EXPECT_EQ(reach.lowest, lowest);
    EXPECT_EQ(reach.highest, highest);
    for (int i = 0; i < 65536; ++i) {
      auto index = static_cast<std::int16_t>(i - 32768);
      std::uint32_t want = walked[static_cast<std::size_t>(i)];
      // Outside the reached range StatesOf is not asked, and the walk must have counted nothing
      // there.
      bool reached = index >= reach.lowest && index <= reach.highest;
      EXPECT_EQ(reached ? StatesOf(count, index) : 0u, want) << index;
    }
  }
}

TEST(PickReachTest, TheMapSendsEachIndexToTheLineItReads) {
  PickMap picks(-3);  // indices -1, 0, 1 and 2
  EXPECT_EQ(picks.StatesOf(2), 1u);
  EXPECT_GT(picks.StatesOf(1), 0u);
  EXPECT_GT(picks.StatesOf(0), 0u);
  EXPECT_GT(picks.StatesOf(65535), 0u);
  // The four lines share all states between them, so with this count no state overflows or lands
  // elsewhere.
  EXPECT_EQ(picks.StatesOf(2) + picks.StatesOf(1) + picks.StatesOf(0) + picks.StatesOf(65535),
            kStates);
  std::size_t first = 0, last = 0;
  EXPECT_EQ(picks.StatesBeyond(2, first, last), picks.StatesOf(65535));
  EXPECT_EQ(first, 65535u);
  EXPECT_EQ(PickMap::IndexOf(65535), -1);
}

TEST(PickReachTest, SharesReadAsPicks) {
  EXPECT_EQ(PickShare(kStates), "every pick");
  EXPECT_EQ(PickShare(kStates / 16), "1 pick in 16");
  EXPECT_EQ(PickShare(1), "1 pick in 16777216");
  // 2^24 does not divide by 48, hence "about".
  EXPECT_EQ(PickShare(kStates / 48 + 1), "about 1 pick in 48");
  // Three quarters is 7.5 in 10, rounded up to 8.
  EXPECT_EQ(PickShare(kStates / 4 * 3), "about 8 picks in 10");
  // One state short of all must not read as "every pick".
  EXPECT_EQ(PickShare(kStates - 1), "nearly every pick");
}

}  // namespace
