// The two readings of the joke file that the program makes: the count at
// start-up and one pick. Each opens the file, reads it by the joke steps
// (jokes/joke_steps.h) and closes it again, and returns what it read; a step
// that fails raises its failure, at its own address, and the file is closed
// on the way out. Showing what was read is the caller's: the procedures
// ReadJokeCount and PickJoke (screen/joke_procedures.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jokes/random_generator.h"

// The count of the file `name`, which the presence test has found: the number
// rule on the first four characters of its first item.
std::int16_t ReadCountOf(std::string_view name);

struct Joke {
  std::string question;  // at most 70 characters
  std::string answer;    // at most 69 characters
};

// One pick from the file `name` of `count` jokes: the file is opened, one
// number drawn (DrawForPick), and the file read from its start down to the
// line that number chooses, which is split into question and answer.
Joke PickJokeFrom(std::string_view name, std::int16_t count, RandomGenerator& generator,
                  bool& seeded);
