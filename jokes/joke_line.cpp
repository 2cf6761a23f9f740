// The joke line's columns.
#include "jokes/joke_line.h"

namespace {

// Up to `width` characters of `line` from the 0-based position `from`.
std::string_view Columns(std::string_view line, std::size_t from, std::size_t width) {
  if (line.size() <= from) return {};
  return line.substr(from, width);
}

}  // namespace

JokeFields SplitJokeLine(std::string_view line) {
  return {Columns(line, 1, kQuestionWidth), Columns(line, 1 + kQuestionWidth, kAnswerFieldWidth)};
}

std::optional<std::string_view> AnswerOf(std::string_view answer_field) {
  if (answer_field.empty()) return std::nullopt;
  answer_field.remove_suffix(1);
  return answer_field;
}
