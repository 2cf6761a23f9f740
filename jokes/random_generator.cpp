// The generator's arithmetic and the local clock.
#include "jokes/random_generator.h"

#include <time.h>

#include <bit>

namespace {
constexpr std::uint32_t kStateMask = (std::uint32_t{1} << RandomGenerator::kStateBits) - 1;
}  // namespace

std::uint32_t RandomGenerator::Draw() {
  // 64-bit product: the state and the multiplier both have 24 bits.
  std::uint64_t next = std::uint64_t{state_} * kMultiplier + kIncrement;
  state_ = static_cast<std::uint32_t>(next & kStateMask);
  return state_;
}

void RandomGenerator::Seed(TimeOfDay time) {
  // The single-precision value widened exactly, then its two high 16-bit words folded.
  auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(SecondsSinceMidnight(time)));
  auto word = static_cast<std::uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFF);
  state_ = (word << 8) | (state_ & 0xFF);
}

float SecondsSinceMidnight(TimeOfDay time) {
  long total = ((time.hours * 60L + time.minutes) * 60L + time.seconds) * 100L + time.hundredths;
  // A day has fewer than 2^24 hundredths, so the total is exact as a float;
  // the division is rounded once, in single precision.
  return static_cast<float>(total) / 100.0f;
}

TimeOfDay LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}
