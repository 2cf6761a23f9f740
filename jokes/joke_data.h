// The program-wide variables of the jokes: the file's name, the count, the current joke.
#pragma once

#include <cstdint>
#include <string>

extern std::string JokeFileName;  // "BLONDES.fil", set by ReadJokeCount
extern std::int16_t JokeCount;    // read once at start-up from the count line
extern std::string Question;      // the current joke's question, at most 70 characters
extern std::string Answer;        // the current joke's answer, at most 69 characters
