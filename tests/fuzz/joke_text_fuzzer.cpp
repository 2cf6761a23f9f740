// Fuzzes make's text and the way back. Invariants: no crash, no undefined
// behaviour; when the text is taken, the joke file written from it reads back
// through the viewer's own steps as the count and exactly those jokes, and
// the listing of those jokes makes the same file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jestpane-jokes/joke_file_writer.h"
#include "jestpane-jokes/joke_listing.h"
#include "jestpane-jokes/joke_text.h"
#include "jokes/byte_source.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jestpane_jokes;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  JokeTextReader reader = ReadJokeText(text);
  const auto& jokes = reader.jokes();
  if (!reader.errors().empty() || jokes.empty() || !CountLine(jokes.size())) return 0;
  const std::string file = JokeFileBytes(jokes);

  MemorySource count_source(file);
  LineReader count_reader(count_source);
  Check(static_cast<std::size_t>(ReadCount(count_reader)) == jokes.size());
  MemorySource source(file);
  LineReader lines(source);
  std::string line, listed;
  Check(lines.ReadLine(line, 1000));  // the count line
  for (const TextJoke& joke : jokes) {
    Check(lines.ReadLine(line, 1000));
    std::string question, answer;
    SplitPickedLine(line, question, answer);
    std::string padded = joke.question;
    padded.resize(70, ' ');
    Check(question == padded && answer == joke.answer);
    listed += TextLineOf(question, answer) + "\n";
  }
  Check(!lines.ReadLine(line, 1000));
  JokeTextReader again = ReadJokeText(listed);
  Check(again.errors().empty() && JokeFileBytes(again.jokes()) == file);
  return 0;
}
