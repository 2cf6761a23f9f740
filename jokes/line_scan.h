// The fast way through the common lines of a buffer, for reading lines through.
#pragma once

#include <cstddef>
#include <vector>

// Skips lines from `from`, a line's start, while they are common: each ends
// at a carriage return that follows an ordinary character (or starts the
// line), with the line feed after it, if any, in the buffer too. Stops before
// the first line that is not common, or that does not end inside the buffer,
// and leaves it to the general rules; returns that line's start. `left` counts
// down the lines skipped and the run stops when it reaches 0. `pending` is set
// when the run ends right behind a line end whose line feed could still follow
// (behind NULs).
const char* SkipCommonLines(const char* from, const char* end, std::size_t& left, bool& pending);

// The ways of scanning, for tests that check each one the processor can run;
// kBest, the default, takes the fastest.
enum class LineScan { kBest, kMemchr, kSse2, kAvx2 };
std::vector<LineScan> AvailableLineScans();
void UseLineScan(LineScan scan);
