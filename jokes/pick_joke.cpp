// PickJoke, step by step.
#include "jokes/pick_joke.h"

#include <string>

#include "forms/runtime.h"
#include "jokes/joke_data.h"
#include "jokes/joke_file.h"
#include "jokes/joke_line.h"
#include "jokes/joke_selection.h"
#include "jokes/line_reader.h"
#include "screen/controls.h"

void PickJoke() {
  namespace f = forms::failures;
  FileSource file = OpenForReading(JokeFileName, steps::kPickOpen, steps::kPickRead);

  if (!RandomSeeded) {
    JokeGenerator.Seed(LocalTimeOfDay());
    RandomSeeded = true;
  }
  std::uint32_t state = JokeGenerator.Draw();

  std::optional<std::int16_t> index = LineIndex(JokeCount, state);
  if (!index) Fail(f::kOverflow, steps::kPickIndex);

  LineReader reader(file);
  std::optional<std::string> chosen = ReadChosenLine(reader, *index);
  if (!chosen) Fail(f::kInputPastEnd, steps::kPickRead);

  JokeFields fields = SplitJokeLine(*chosen);
  Question = fields.question;
  std::optional<std::string_view> answer = AnswerOf(fields.answer_field);
  if (!answer) Fail(f::kIllegalFunctionCall, steps::kPickSplit);
  Answer = *answer;

  forms::SetText(Text1, Question);
  file.Close();
}
