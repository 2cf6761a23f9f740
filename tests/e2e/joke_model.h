// What the program should show: the joke file's layout, the texts of the
// cycle, and the joke that each pick lands on, worked out from the rules of
// the random pick independently of the program's own code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

inline constexpr std::string_view kJokeFileName = "BLONDES.fil";
inline constexpr std::string_view kStartPrompt = "    ...press the 'ANSWER' key .....";
inline constexpr std::string_view kNewJokePrompt =
    "     You ARE a sick puppy!     Hit the 'ANSWER' key .....";

struct Joke {
  std::string question;  // at most 70 characters
  std::string answer;    // at most 69 characters
};

// One joke line: a lead character, the question padded to 70, the answer and
// one closing character (which the program drops).
std::string JokeLine(const Joke& joke);

// `count` distinct jokes, each telling its own number.
std::vector<Joke> NumberedJokes(int count);

// A joke file: the count line, then one line per joke, CR LF line ends.
std::string JokeFile(std::string_view count_line, const std::vector<Joke>& jokes);

// One draw of the generator: the next 24-bit state.
std::uint32_t NextState(std::uint32_t state);
// The state after seeding from a time of day, in seconds since midnight.
std::uint32_t SeededState(std::uint32_t state, float seconds_since_midnight);

// The random pick as a run under the frozen clock makes it.
class PickModel {
 public:
  // The clock's time of day when the first pick seeds the generator.
  PickModel(int count, int hours, int minutes, int seconds, int hundredths);

  // The file line (1 is the count line) that the next pick reads.
  int NextLine();

  std::uint32_t state() const { return state_; }

 private:
  int count_;
  float seconds_since_midnight_;
  bool seeded_ = false;
  std::uint32_t state_ = 327680;
};

// A model seeded from the harness's frozen clock (12:34:56.47).
PickModel FrozenClockModel(int count);

// The jokes that the first `picks` picks show, for a file of these jokes
// whose count line holds their number.
std::vector<Joke> PredictedJokes(const std::vector<Joke>& jokes, int picks);

}  // namespace e2e
