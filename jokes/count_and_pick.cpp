// The count and a pick, step by step.
#include "jokes/count_and_pick.h"

#include "jokes/joke_file.h"
#include "jokes/joke_selection.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"

std::int16_t ReadCountOf(std::string_view name) {
  FileSource file = OpenForReading(name, steps::kCountOpen, steps::kCountItem);
  LineReader reader(file);
  std::int16_t count = ReadCount(reader);
  // On a failure above, the destructor of `file` closes it instead.
  file.Close();
  return count;
}

Joke PickJokeFrom(std::string_view name, std::int16_t count, RandomGenerator& generator,
                  bool& seeded) {
  FileSource file = OpenForReading(name, steps::kPickOpen, steps::kPickRead);
  // The draw comes after the open, so a file that cannot be opened uses up no random number and
  // leaves `seeded` as it was.
  std::int16_t index = PickIndex(count, DrawForPick(generator, seeded));
  LineReader reader(file);
  Joke joke;
  SplitPickedLine(ReadPickedLine(reader, index), joke.question, joke.answer);
  file.Close();
  return joke;
}
