// ReadJokeCount, step by step.
#include "jokes/read_joke_count.h"

#include <optional>
#include <string>

#include "forms/runtime.h"
#include "jokes/count_item.h"
#include "jokes/joke_data.h"
#include "jokes/joke_file.h"
#include "jokes/line_reader.h"

static_assert(NotFoundSuffix.size() == 37);

void ReadJokeCount() {
  namespace f = forms::failures;
  JokeFileName = "BLONDES.fil";

  if (FindFile(JokeFileName).empty()) {
    forms::MsgBox(JokeFileName + std::string(NotFoundSuffix));
    forms::EndProgram();
  }

  FileSource file = OpenForReading(JokeFileName, steps::kCountOpen, steps::kCountItem);
  LineReader reader(file);
  std::optional<std::string> first_four = ReadCountItem(reader, kCountCharacters);
  if (!first_four) Fail(f::kInputPastEnd, steps::kCountItem);

  std::optional<std::int16_t> count = NumberValue(*first_four);
  if (!count) Fail(f::kOverflow, steps::kCountNumber);
  JokeCount = *count;

  file.Close();
}
