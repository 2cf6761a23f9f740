// ReadJokeCount and PickJoke: what the joke rules read, kept and shown.
#include "screen/joke_procedures.h"

#include <utility>

#include "forms/runtime.h"
#include "jokes/count_and_pick.h"
#include "jokes/joke_file.h"
#include "program/controls.h"

std::string JokeFileName;
std::int16_t JokeCount = 0;
std::string Question;
std::string Answer;
RandomGenerator JokeGenerator;
bool RandomSeeded = false;

static_assert(NotFoundSuffix.size() == 37);

// Must run before the first PickJoke, which reads the name and the count set here; FormLoad keeps
// that order.
void ReadJokeCount() {
  JokeFileName = kJokeFileName;
  if (FindFile(JokeFileName).empty()) {
    forms::MsgBox(JokeFileName + std::string(NotFoundSuffix));
    forms::EndProgram();
  }
  JokeCount = ReadCountOf(JokeFileName);
}

void PickJoke() {
  Joke joke = PickJokeFrom(JokeFileName, JokeCount, JokeGenerator, RandomSeeded);
  // Both parts are replaced together once the whole joke has been read. Answer then waits here
  // until Command1's click puts it into Text2.
  Question = std::move(joke.question);
  Answer = std::move(joke.answer);
  forms::SetText(Text1, Question);
}
