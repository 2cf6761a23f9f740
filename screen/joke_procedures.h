// The joke file's two procedures, and the program-wide variables they set.
// The joke rules (jokes/) read the file and return what they read; these keep
// it for the whole run and show it: the missing file's message, the question
// in Text1.
#pragma once

#include <cstdint>
#include <string>

#include "jokes/random_generator.h"

extern std::string JokeFileName;  // "BLONDES.fil", set by ReadJokeCount
extern std::int16_t JokeCount;    // read once at start-up from the count line
extern std::string Question;      // the current joke's question, at most 70 characters
extern std::string Answer;        // the current joke's answer, at most 69 characters

// The generator lives for the whole run and is seeded once, at the first pick.
extern RandomGenerator JokeGenerator;
extern bool RandomSeeded;

// Sets JokeFileName, tests that the joke file is present (when it is not,
// shows the missing-file message and ends the program), and reads JokeCount
// from the first four characters of the file's first item.
void ReadJokeCount();

// Picks a joke at random from the file (PickJokeFrom), sets Question and
// Answer and shows the question in Text1. Nothing of the file stays in
// memory between picks.
void PickJoke();
