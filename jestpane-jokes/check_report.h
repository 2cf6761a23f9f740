// `jestpane-jokes check`: what the viewer will do with a joke file, line by
// line, with the report line it writes for each joke that ends it.
#pragma once

#include <string>

#include "jestpane-jokes/surveyed_file.h"

namespace jestpane_jokes {

struct CheckReport {
  std::string text;  // the lines for standard output
  int status = 0;    // 0 every joke can be shown, 1 some cannot
};

// Reads the whole file (throws Unreadable when it cannot be read).
CheckReport CheckJokeFile(SurveyedFile& file);

}  // namespace jestpane_jokes
