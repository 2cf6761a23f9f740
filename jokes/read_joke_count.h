// Reading the joke count at start-up: ReadJokeCount.
#pragma once

#include <string_view>

// The joke file's name, given to JokeFileName at start-up.
inline constexpr std::string_view kJokeFileName = "BLONDES.fil";

// The tail of the message shown when the joke file is missing.
inline constexpr std::string_view NotFoundSuffix = " not found. Must be in this directory";

// Sets JokeFileName, tests that the joke file is present (when it is not, shows
// the missing-file message and ends the program), and reads JokeCount from the
// first four characters of the file's first item.
void ReadJokeCount();
