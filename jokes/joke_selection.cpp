// The line index and the walk down to the chosen line.
#include "jokes/joke_selection.h"

#include "jokes/joke_line.h"

RandomGenerator JokeGenerator;
bool RandomSeeded = false;
TimeOfDay (*ReadTimeOfDay)() = LocalTimeOfDay;

std::optional<std::int16_t> LineIndex(std::int16_t count, std::uint32_t state) {
  // Exact integer arithmetic; >> on a negative product rounds toward minus infinity.
  std::int64_t index = ((std::int64_t{count} * state) >> RandomGenerator::kStateBits) + 2;
  if (index < INT16_MIN || index > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(index);
}

std::optional<std::string> ReadChosenLine(LineReader& in, std::int16_t index) {
  std::string chosen;
  std::int16_t lines_read = 0;
  while (lines_read != index) {
    // Only the last line read is used, so only it is kept.
    auto next = static_cast<std::int16_t>(static_cast<std::uint16_t>(lines_read) + 1);
    bool found = next == index ? in.ReadLine(chosen, kJokeLineCharacters) : in.SkipLine();
    if (!found) return std::nullopt;
    lines_read = next;  // 32767 goes on to -32768
  }
  return chosen;
}
