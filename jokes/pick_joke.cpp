// PickJoke, step by step.
#include "jokes/pick_joke.h"

#include <string>

#include "forms/runtime.h"
#include "jokes/joke_data.h"
#include "jokes/joke_file.h"
#include "jokes/joke_selection.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"
#include "program/controls.h"

void PickJoke() {
  FileSource file = OpenForReading(JokeFileName, steps::kPickOpen, steps::kPickRead);
  // Seeding comes before the draw, so the first index already depends on the time of day; later
  // picks skip it and go on from the state that the draw before them left.
  if (!RandomSeeded) {
    JokeGenerator.Seed(LocalTimeOfDay());
    RandomSeeded = true;
  }
  std::int16_t index = PickIndex(JokeCount, JokeGenerator.Draw());
  LineReader reader(file);
  std::string chosen = ReadPickedLine(reader, index);
  SplitPickedLine(chosen, Question, Answer);
  forms::SetText(Text1, Question);
  file.Close();
}
