// ReadJokeCount, step by step.
#include "jokes/read_joke_count.h"

#include <string>

#include "forms/runtime.h"
#include "jokes/joke_data.h"
#include "jokes/joke_file.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"

static_assert(NotFoundSuffix.size() == 37);

void ReadJokeCount() {
  JokeFileName = kJokeFileName;

  // Looked for before it is opened, so that a missing file gives the message box and the program's
  // end, not a failure report from the open step.
  if (FindFile(JokeFileName).empty()) {
    forms::MsgBox(JokeFileName + std::string(NotFoundSuffix));
    forms::EndProgram();
  }

  FileSource file = OpenForReading(JokeFileName, steps::kCountOpen, steps::kCountItem);
  LineReader reader(file);
  JokeCount = ReadCount(reader);

  file.Close();
}
