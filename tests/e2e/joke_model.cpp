// The model of the joke file and of the random pick.
#include "tests/e2e/joke_model.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

namespace e2e {

// Lays out joke files for the tests and predicts which jokes a run picks from them. A PickModel
// seeds its 24-bit state from a time of day at its first draw, and later draws go on from the
// state left before, so a pick depends on how many came earlier. PredictedJokes starts a fresh
// model at each call and turns its line numbers into jokes, so a shorter prediction is the
// beginning of a longer one.
std::string JokeLine(const Joke& joke) {
  std::string line = " " + joke.question;
  // The lead blank and 70 columns of question; the answer therefore starts at offset 71, and a
  // longer question is cut.
  line.resize(71, ' ');
  return line + joke.answer + ".";
}

std::vector<Joke> NumberedJokes(int count) {
  std::vector<Joke> jokes;
  for (int k = 1; k <= count; ++k) {
    char question[80], answer[80];
    std::snprintf(question, sizeof question, "Riddle %d: what has %d keys but opens no doors?", k,
                  k);
    std::snprintf(answer, sizeof answer, "A piano with %d keys, answer %d.", k * 2, k);
    jokes.push_back({question, answer});
  }
  return jokes;
}

std::string JokeFile(std::string_view count_line, const std::vector<Joke>& jokes) {
  std::string file = std::string(count_line) + "\r\n";
  for (const Joke& joke : jokes) file += JokeLine(joke) + "\r\n";
  return file;
}

std::uint32_t NextState(std::uint32_t state) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * 16598013u + 12820163u) %
                                    (1u << 24));
}

std::uint32_t SeededState(std::uint32_t state, float seconds_since_midnight) {
  // Widened to double; bits 32..47 of its pattern XOR bits 48..63 replace
  // bits 8..23 of the state.
  auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seconds_since_midnight));
  // At 12:34:56.47 the float is 45296.46875, with the pattern 0x40E61E0F00000000; 0x1E0F ^ 0x40E6
  // is 0x5EE9, so state 327680 becomes 0x5EE900.
  auto w = static_cast<std::uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFF);
  return (w << 8) | (state & 0xFF);
}

PickModel::PickModel(int count, int hours, int minutes, int seconds, int hundredths)
    : count_(count),
      // Seconds since midnight, computed in single precision.
      seconds_since_midnight_(
          static_cast<float>(((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths) / 100.0f) {
}

int PickModel::NextLine() {
  if (!seeded_) {
    state_ = SeededState(state_, seconds_since_midnight_);
    seeded_ = true;
  }
  state_ = NextState(state_);
  // floor(count * state / 2^24) + 2, exactly, rounding toward minus infinity.
  std::int64_t product = static_cast<std::int64_t>(count_) * state_;
  std::int64_t quotient = product >= 0 ? product >> 24 : -((-product + (1 << 24) - 1) >> 24);
  return static_cast<int>(quotient + 2);
}

PickModel FrozenClockModel(int count) { return PickModel(count, 12, 34, 56, 47); }

std::vector<Joke> PredictedJokes(const std::vector<Joke>& jokes, int picks) {
  PickModel model = FrozenClockModel(static_cast<int>(jokes.size()));
  std::vector<Joke> out;
  for (int i = 0; i < picks; ++i) {
    int line = model.NextLine();
    if (line < 2 || line > static_cast<int>(jokes.size()) + 1)
      throw std::logic_error("a pick off the joke lines");
    out.push_back(jokes[static_cast<std::size_t>(line - 2)]);
  }
  return out;
}

}  // namespace e2e
