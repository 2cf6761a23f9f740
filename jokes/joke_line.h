// One joke line split into its question and answer by fixed columns.
//
// Columns count from 1: column 1 is a lead character and is dropped; columns 2
// to 71 are the question, spaces included; columns 72 to 141 are the answer
// field, whose last character closes the line and is dropped too. Nothing is
// trimmed. A well-formed line is 72 to 141 characters long.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// How many characters of a joke line are ever used.
inline constexpr std::size_t kJokeLineCharacters = 141;
inline constexpr std::size_t kQuestionWidth = 70;
inline constexpr std::size_t kAnswerFieldWidth = 70;

struct JokeFields {
  std::string_view question;      // columns 2..71, as many as the line has
  std::string_view answer_field;  // columns 72..141, as many as the line has
};

JokeFields SplitJokeLine(std::string_view line);

// The answer: its field without the last character. nullopt for an empty
// field, which has no last character to drop: "Illegal function call".
std::optional<std::string_view> AnswerOf(std::string_view answer_field);
