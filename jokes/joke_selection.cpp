// The line index and the walk down to the chosen line.
#include "jokes/joke_selection.h"

#include "jokes/joke_line.h"

std::uint32_t DrawForPick(RandomGenerator& generator, bool& seeded) {
  if (!seeded) {
    generator.Seed(LocalTimeOfDay());
    seeded = true;
  }
  return generator.Draw();
}

std::optional<std::int16_t> LineIndex(std::int16_t count, std::uint32_t state) {
  // Exact integer arithmetic; >> on a negative product rounds toward minus infinity.
  std::int64_t index = ((std::int64_t{count} * state) >> RandomGenerator::kStateBits) + 2;
  if (index < INT16_MIN || index > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(index);
}

std::uint16_t LinesToRead(std::int16_t index) { return static_cast<std::uint16_t>(index); }

std::optional<std::string> ReadChosenLine(LineReader& in, std::int16_t index) {
  std::string chosen;
  std::uint16_t lines = LinesToRead(index);
  if (lines == 0) return chosen;
  // Only the last line read is used, so only it is kept.
  if (in.SkipLines(lines - 1u) != lines - 1u) return std::nullopt;
  if (!in.ReadLine(chosen, kJokeLineCharacters)) return std::nullopt;
  return chosen;
}
