// Fuzzes the joke-line split. Invariants: no crash, no undefined behaviour;
// the question is columns 2..71 and the answer field columns 72..141 of the
// line as far as it goes; the answer is its field less one character, or the
// failure for an empty field.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "jokes/joke_line.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  JokeFields fields = SplitJokeLine(line);
  std::size_t question = size < 2 ? 0 : std::min<std::size_t>(size - 1, 70);
  std::size_t field = size < 72 ? 0 : std::min<std::size_t>(size - 71, 70);
  Check(fields.question.size() == question);
  Check(fields.answer_field.size() == field);
  Check(question == 0 || fields.question.data() == line.data() + 1);
  Check(field == 0 || fields.answer_field.data() == line.data() + 71);

  std::optional<std::string_view> answer = AnswerOf(fields.answer_field);
  Check(answer.has_value() == (field > 0));
  if (answer) Check(answer->size() == field - 1 && answer->size() <= 69);
  return 0;
}
