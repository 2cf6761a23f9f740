// Joke lines for test files, spelt out byte by byte: a lead character, the
// question filled with blanks to 70 characters, the answer, a closing character.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace test_support {

inline std::string JokeLine(std::string question, std::string_view answer, char lead = ' ',
                            char closing = '|') {
  question.resize(70, ' ');
  return std::string(1, lead) + question + std::string(answer) + closing;
}

// The line as make writes it, with its CR LF.
inline std::string JokeFileLine(std::string question, std::string_view answer) {
  return JokeLine(std::move(question), answer) + "\r\n";
}

}  // namespace test_support
