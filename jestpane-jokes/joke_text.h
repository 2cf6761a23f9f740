// The text that `jestpane-jokes make` reads: UTF-8, one joke a line as the
// question, a TAB and the answer. Blank lines and lines that begin with "#"
// are skipped; a backslash in front of a line's first "#" or "\" makes it
// part of the question. A byte order mark at the start and a carriage return
// before the line feed are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jestpane_jokes {

inline constexpr std::size_t kMaxQuestion = 70;
inline constexpr std::size_t kMaxAnswer = 69;
inline constexpr std::size_t kMaxJokes = 32000;

// One joke in the bytes of code page 437.
struct TextJoke {
  std::string question;
  std::string answer;
  friend bool operator==(const TextJoke&, const TextJoke&) = default;
};

// Why an input line cannot be carried over. Column 0 names the whole line.
struct TextError {
  std::size_t line = 0;
  std::size_t column = 0;
  std::string message;
};

class JokeTextReader {
 public:
  // Takes the next line, without its line feed.
  void AddLine(std::string_view bytes);

  // Whether more lines can make any difference: false once there are more
  // than kMaxJokes jokes.
  bool wants_more() const { return !too_many_; }
  std::size_t lines() const { return line_; }
  const std::vector<TextJoke>& jokes() const { return jokes_; }
  const std::vector<TextError>& errors() const { return errors_; }
  bool saw_non_utf8() const { return non_utf8_; }

 private:
  void Error(std::size_t column, std::string message);

  std::size_t line_ = 0;
  std::vector<TextJoke> jokes_;
  std::vector<TextError> errors_;
  bool non_utf8_ = false;
  bool too_many_ = false;
};

// The same for a whole text (tests, and small inputs): lines split at line feeds.
JokeTextReader ReadJokeText(std::string_view text);

}  // namespace jestpane_jokes
