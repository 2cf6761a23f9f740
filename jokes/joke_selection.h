// The pieces of a pick: the draw, the line index, and reading down to the
// chosen line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "jokes/line_reader.h"
#include "jokes/random_generator.h"

// The draw of a pick. The generator lives for the whole run and is seeded
// once, from the time of day, at the run's first pick: while `seeded` is
// false, which it then becomes. Returns the state drawn.
std::uint32_t DrawForPick(RandomGenerator& generator, bool& seeded);

// The file line to read for a count and a generator state s: floor(count *
// s / 2^24) + 2, exactly (line 1 is the count line). nullopt when it does not
// fit in 16 bits, which no count the file can give reaches: "Overflow".
std::optional<std::int16_t> LineIndex(std::int16_t count, std::uint32_t state);

// How many lines a pick of line index `index` reads: a 16-bit count of lines
// read, starting at 0 and going on from 32767 to -32768, must reach the index.
// So `index` lines for a positive index, none for 0 (the chosen line stays
// empty) and 65536 + index for a negative one.
std::uint16_t LinesToRead(std::int16_t index);

// Reads lines from where `in` stands until a 16-bit count of lines read equals
// `index`, and returns the last one read (its first 141 characters), or an
// empty text when none was read. A negative index is reached only when the
// counter has gone round, after 65536 + index lines. nullopt when the file
// ends first: "Input past end of file".
std::optional<std::string> ReadChosenLine(LineReader& in, std::int16_t index);
