// The steps of reading the joke file that can fail, each raising the failure
// that the program reports, at its own address. ReadJokeCount and PickJoke are
// made of them, and so is anything else that must read the file exactly as
// the program does (the jestpane-jokes command).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jokes/line_reader.h"

// The count from where `in` stands (the file's start): the number rule on the
// first four characters of the count item. "Input past end of file" when
// nothing but spaces is left, "Overflow" outside -32768..32767.
std::int16_t ReadCount(LineReader& in);

// The file line a pick reads for a count and a drawn generator state.
// "Overflow" when it does not fit in 16 bits.
std::int16_t PickIndex(std::int16_t count, std::uint32_t state);

// Reads from the file's start down to line `index` and returns that line's
// first 141 characters (empty when no line is read). "Input past end of file"
// when the file ends first.
std::string ReadPickedLine(LineReader& in, std::int16_t index);

// Splits a picked line: `question` is set first, then `answer`, or
// "Illegal function call" is raised when the line has no answer field.
void SplitPickedLine(std::string_view line, std::string& question, std::string& answer);
