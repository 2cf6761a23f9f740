// The code addresses that failure reports give for the joke file's steps.
// Each step that can fail has one fixed address, so the same failure always
// shows the same address: segment 0002 for reading the count, 0003 for a pick,
// the offset naming the step.
#pragma once

#include <cstdint>
#include <string_view>

#include "failure/failure.h"

struct StepAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  friend bool operator==(const StepAddress&, const StepAddress&) = default;
};

namespace steps {
inline constexpr StepAddress kCountOpen{0x0002, 0x0030};    // open the file for the count
inline constexpr StepAddress kCountItem{0x0002, 0x0040};    // read the count item
inline constexpr StepAddress kCountNumber{0x0002, 0x0050};  // the number rule
inline constexpr StepAddress kPickOpen{0x0003, 0x0010};     // open the file for a pick
inline constexpr StepAddress kPickIndex{0x0003, 0x0040};    // the line index
inline constexpr StepAddress kPickRead{0x0003, 0x0050};     // read down to the chosen line
inline constexpr StepAddress kPickSplit{0x0003, 0x0060};    // split the chosen line
}  // namespace steps

[[noreturn]] inline void Fail(std::string_view message, StepAddress at) {
  forms::Raise(forms::Failure{message, at.segment, at.offset});
}
