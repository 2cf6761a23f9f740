// The count line and the joke lines, each count line proved by the viewer's
// own number rule before it is used.
#include "jestpane-jokes/joke_file_writer.h"

#include "jokes/count_item.h"
#include "jokes/joke_line.h"

namespace jestpane_jokes {

std::optional<std::string> CountLine(std::size_t jokes) {
  if (jokes > 32767) return std::nullopt;
  const std::string candidates[] = {
      std::to_string(jokes),
      jokes % 1000 == 0 ? std::to_string(jokes / 1000) + "E3" : std::string(),
  };
  for (const std::string& line : candidates) {
    if (line.empty() || line.size() > kCountCharacters) continue;
    std::optional<std::int16_t> value = NumberValue(line);
    if (value && static_cast<std::size_t>(*value) == jokes) return line;
  }
  return std::nullopt;
}

std::string JokeLine(const TextJoke& joke) {
  std::string line(1, LeadOf(joke.question));
  line += joke.question;
  line.resize(1 + kQuestionWidth, ' ');
  line += joke.answer;
  line += kClosing;
  return line;
}

std::string JokeFileBytes(const std::vector<TextJoke>& jokes) {
  std::string file = CountLine(jokes.size()).value();
  file += kLineEnd;
  for (const TextJoke& joke : jokes) {
    file += JokeLine(joke);
    file += kLineEnd;
  }
  return file;
}

}  // namespace jestpane_jokes
