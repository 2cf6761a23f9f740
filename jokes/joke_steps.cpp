// The failing steps of the count and the pick, with their failures and addresses.
#include "jokes/joke_steps.h"

#include <optional>
#include <utility>

#include "jokes/count_item.h"
#include "jokes/joke_line.h"
#include "jokes/joke_selection.h"
#include "jokes/step_address.h"

namespace f = forms::failures;

std::int16_t ReadCount(LineReader& in) {
  std::optional<std::string> first_four = ReadCountItem(in, kCountCharacters);
  // Fail has to leave the function, since the dereference below needs a value.
  if (!first_four) Fail(f::kInputPastEnd, steps::kCountItem);
  std::optional<std::int16_t> count = NumberValue(*first_four);
  if (!count) Fail(f::kOverflow, steps::kCountNumber);
  return *count;
}

std::int16_t PickIndex(std::int16_t count, std::uint32_t state) {
  // With a count of 10 and a state of 2^23, half the range, this gives 5 + 2 = 7.
  std::optional<std::int16_t> index = LineIndex(count, state);
  if (!index) Fail(f::kOverflow, steps::kPickIndex);
  return *index;
}

std::string ReadPickedLine(LineReader& in, std::int16_t index) {
  // Index 0 yields an empty line, not a failure here; SplitPickedLine then raises on it.
  std::optional<std::string> chosen = ReadChosenLine(in, index);
  if (!chosen) Fail(f::kInputPastEnd, steps::kPickRead);
  return std::move(*chosen);
}

void SplitPickedLine(std::string_view line, std::string& question, std::string& answer) {
  JokeFields fields = SplitJokeLine(line);
  // Set before the check, so a failing line still replaces the question while the old answer
  // stays.
  question = fields.question;
  std::optional<std::string_view> field_answer = AnswerOf(fields.answer_field);
  // A 71-character line fails here; one of 72 gives an empty answer.
  if (!field_answer) Fail(f::kIllegalFunctionCall, steps::kPickSplit);
  answer = *field_answer;
}
