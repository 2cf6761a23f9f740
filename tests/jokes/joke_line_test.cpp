// The joke line's columns at the lengths where they change.
#include "jokes/joke_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A line of `length` characters in which column k holds a character of its own.
std::string Line(std::size_t length) {
  std::string line;
  // Column 1 holds '!', column 89 'y' and column 90 a blank, then the row repeats. Neighbouring
  // columns always differ, so a field that starts one column off is noticed.
  for (std::size_t column = 1; column <= length; ++column)
    line.push_back(static_cast<char>(' ' + column % 90));
  return line;
}

TEST(JokeLineTest, ColumnsAtEveryBoundary) {
  struct Case {
    std::size_t length;
    std::size_t question_size;  // from column 2
    std::size_t field_size;     // from column 72
  };
  // The question takes columns 2 to 71 and the answer field 72 to 141. A line of 72 thus has a
  // full question and one answer character, and beyond 141 nothing more is taken.
  const Case cases[] = {
      {0, 0, 0},   {1, 0, 0},     {2, 1, 0},     {70, 69, 0},   {71, 70, 0},   {72, 70, 1},
      {73, 70, 2}, {140, 70, 69}, {141, 70, 70}, {142, 70, 70}, {500, 70, 70},
  };
  for (const auto& c : cases) {
    std::string line = Line(c.length);
    JokeFields fields = SplitJokeLine(line);
    // substr throws when it starts past the end, so an empty line has to start at 0.
    EXPECT_EQ(fields.question,
              std::string_view(line).substr(std::min<std::size_t>(1, line.size()), c.question_size))
        << c.length;
    EXPECT_EQ(fields.answer_field.size(), c.field_size) << c.length;
    if (c.field_size > 0) {
      EXPECT_EQ(fields.answer_field, std::string_view(line).substr(71, c.field_size)) << c.length;
    }
  }
}

TEST(JokeLineTest, AnswerDropsTheClosingCharacterAndAnEmptyFieldFails) {
  std::string question = "Why did the kite stay up?";
  question.resize(70, ' ');
  std::string line = " " + question + "It was high-strung.|";
  JokeFields fields = SplitJokeLine(line);
  EXPECT_EQ(fields.question, question) << "the question keeps the spaces that fill its field";
  EXPECT_EQ(AnswerOf(fields.answer_field), "It was high-strung.");

  // The single character in the field is the closer, so the answer is empty but present, unlike
  // the missing field of a 71-character line, which gives nullopt.
  EXPECT_EQ(AnswerOf(SplitJokeLine(Line(72)).answer_field), "");
  EXPECT_EQ(AnswerOf(SplitJokeLine(Line(141)).answer_field)->size(), 69u);
  // Both fields are cut at column 141 before the last character is dropped, so the extra length
  // changes nothing.
  EXPECT_EQ(AnswerOf(SplitJokeLine(Line(900)).answer_field),
            AnswerOf(SplitJokeLine(Line(141)).answer_field));
  EXPECT_EQ(AnswerOf(SplitJokeLine(Line(71)).answer_field), std::nullopt);
  EXPECT_EQ(AnswerOf(SplitJokeLine("").answer_field), std::nullopt);
}

}  // namespace
