// The generator, the line index and the walk down to the chosen line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jokes/byte_source.h"
#include "jokes/joke_selection.h"
#include "jokes/line_reader.h"

namespace {

// Pins down how a joke is picked: a 24-bit generator state is drawn or seeded, LineIndex turns the
// count and the state into a 16-bit line number, and ReadChosenLine reads down to that line. The
// expected draws are exact, so they depend on the start state and on the order of the Draw and
// Seed calls. Each test builds its own generator or reader, so no state passes between them.
constexpr std::uint32_t kStates = 1u << 24;

TEST(RandomGeneratorTest, DrawsFromTheStartState) {
  RandomGenerator generator;
  EXPECT_EQ(generator.state(), 327680u);
  EXPECT_EQ(generator.Draw(), 11837123u);
  EXPECT_EQ(generator.Draw(), 8949370u);
  EXPECT_EQ(generator.Draw(), 9722709u);
  EXPECT_FLOAT_EQ(9722709.0f / kStates, 0.5795186f);
}

TEST(RandomGeneratorTest, SeedsFromTheTimeOfDay) {
  RandomGenerator midnight;
  midnight.Seed({0, 0, 0, 0});
  EXPECT_EQ(midnight.state(), 0u);
  EXPECT_EQ(midnight.Draw(), 12820163u);

  // 12:34:56.47 is 45296.46875 in single precision.
  EXPECT_EQ(SecondsSinceMidnight({12, 34, 56, 47}), 45296.46875f);
  RandomGenerator afternoon;
  afternoon.Seed({12, 34, 56, 47});
  EXPECT_EQ(afternoon.state(), 6220032u);
  EXPECT_EQ(afternoon.Draw(), 9102275u);

  // Seeding replaces bits 8..23 and keeps the low byte (0xC3 here).
  RandomGenerator drawn;
  drawn.Draw();
  drawn.Seed({23, 59, 59, 99});
  // The draw left 0xB49EC3 and the result is 0x570AC3, so a seed after a draw depends on the state
  // before it as well as on the time.
  EXPECT_EQ(drawn.state(), 5704387u);
}

TEST(LineIndexTest, IndexForCounts) {
  struct Case {
    std::int16_t count;
    std::uint32_t state;
    std::optional<std::int16_t> index;
  };
  const Case cases[] = {
      {1, 0, 2},
      {1, kStates / 2, 2},
      {1, kStates - 1, 2},
      {0, 0, 2},
      {0, kStates - 1, 2},
      {-1, 0, 2},
      {-1, 1, 1},
      {-1, kStates - 1, 1},
      {-2, kStates / 2, 1},
      {-2, kStates / 2 + 1, 0},
      {-32768, kStates - 1, -32766},
      {3, 5592405, 2},
      {3, 5592406, 3},
      {3, 11184810, 3},
      {3, 11184811, 4},
      {32000, kStates - 1, 32001},
      {32767, kStates - 1, std::nullopt},  // one past the 16-bit range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineIndex(c.count, c.state), c.index) << "count " << c.count << " state " << c.state;
  }
}

TEST(LineIndexTest, EveryJokeOwnsAnEqualShareOfTheStates) {
  constexpr std::int16_t kCount = 7;
  std::vector<std::uint32_t> owned(kCount + 2, 0);
  // 2^24 / 7 leaves a remainder of 1, so one line owns 2396746 states and the other six own
  // 2396745.
  for (std::uint32_t s = 0; s < kStates; ++s)
    ++owned.at(static_cast<std::size_t>(*LineIndex(kCount, s)));
  EXPECT_EQ(owned[0] + owned[1], 0u);
  for (std::size_t line = 2; line < owned.size(); ++line) {
    EXPECT_GE(owned[line], kStates / kCount) << line;
    EXPECT_LE(owned[line], kStates / kCount + 1) << line;
  }
}

std::optional<std::string> Chosen(std::string_view file, std::int16_t index) {
  MemorySource source(file, 5);
  LineReader reader(source, 7);
  return ReadChosenLine(reader, index);
}

TEST(ReadChosenLineTest, ReadsDownToTheIndex) {
  const std::string file = "3\r\nfirst\r\nsecond\r\nthird\r\n";
  EXPECT_EQ(Chosen(file, 2), "first");
  EXPECT_EQ(Chosen(file, 4), "third");
  EXPECT_EQ(Chosen(file, 1), "3") << "the count line itself";
  EXPECT_EQ(Chosen(file, 0), "") << "no line read";
  EXPECT_EQ(Chosen(file, 5), std::nullopt) << "behind the last line";
  EXPECT_EQ(Chosen("", 1), std::nullopt);
  EXPECT_EQ(Chosen(std::string(300, 'q'), 1), std::string(141, 'q'));
}

TEST(ReadChosenLineTest, NegativeIndexWaitsForTheCounterToGoRound) {
  // Index -2 is reached after 65536 - 2 lines.
  std::string file;
  for (int line = 1; line <= 65534; ++line) file += std::to_string(line) + "\r\n";
  EXPECT_EQ(Chosen(file, -2), "65534");
  file.resize(file.size() - std::string("65534\r\n").size());
  EXPECT_EQ(Chosen(file, -2), std::nullopt);
  EXPECT_EQ(Chosen(file, -32768), "32768");
}

}  // namespace
