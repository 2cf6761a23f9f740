// The random generator of the joke selection, and the time of day that seeds it.
#pragma once

#include <cstdint>

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// A 24-bit linear congruential generator. Each draw gives a state s; the
// number drawn is r = s / 2^24, in [0, 1), exact in single precision.
class RandomGenerator {
 public:
  static constexpr std::uint32_t kStartState = 327680;    // 0x050000
  static constexpr std::uint32_t kMultiplier = 16598013;  // 0xFD43FD
  static constexpr std::uint32_t kIncrement = 12820163;   // 0xC39EC3
  static constexpr int kStateBits = 24;

  std::uint32_t state() const { return state_; }

  // Advances the state and returns it.
  std::uint32_t Draw();

  // Replaces bits 8..23 of the state by a 16-bit word folded from the seconds
  // since midnight; bits 0..7 stay as they were.
  void Seed(TimeOfDay time);

 private:
  std::uint32_t state_ = kStartState;
};

// The seconds since midnight, to the hundredth, as a single-precision value.
float SecondsSinceMidnight(TimeOfDay time);

// The local time of day now, to the hundredth (hundredths truncated).
TimeOfDay LocalTimeOfDay();
