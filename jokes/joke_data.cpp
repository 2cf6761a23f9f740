// The program-wide variables of the jokes, empty or zero at start.
#include "jokes/joke_data.h"

std::string JokeFileName;
std::int16_t JokeCount = 0;
std::string Question;
std::string Answer;
