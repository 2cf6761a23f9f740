// `jestpane-jokes list`: the jokes of a joke file as the text that make
// reads, so that list then make writes the same jokes back.
//
// Each line that picks land on and that shows a joke becomes one line of
// UTF-8: the question without the blanks that fill it to 70 characters, a
// TAB, and the answer exactly as the viewer shows it, trailing blanks
// included. A question that begins with "#" or "\" gets a "\" in front, so
// that make does not take it for a comment. The lead and closing characters
// are left out: make writes a blank and "|" in their place. Lines that no
// pick shows (behind the count) and lines that end the viewer (too short)
// are listed as comments, so nothing of the file is lost from sight.
#pragma once

#include <string>
#include <string_view>

#include "jestpane-jokes/surveyed_file.h"

namespace jestpane_jokes {

struct Listing {
  std::string text;       // for standard output
  std::string complaint;  // for standard error, when not every joke can be shown
  int status = 0;         // 0, or 1 when some pick ends the viewer
};

// Reads the whole file (throws Unreadable when it cannot be read).
Listing ListJokeFile(SurveyedFile& file);

// One joke as a line of make's input, without its line feed; the question
// and the answer are bytes of code page 437.
std::string TextLineOf(std::string_view question, std::string_view answer);

}  // namespace jestpane_jokes
