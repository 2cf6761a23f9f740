// What `check` says about a joke file: findings, each tied to a line (and a
// column) where it can be, and what one shown joke line holds that its
// author may not have meant.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jestpane_jokes {

enum class Severity {
  Error,    // the viewer ends when a pick lands here
  Warning,  // the viewer goes on, but shows something other than what is written
  Note,     // shown as written, but not laid out as make writes it
};

struct Finding {
  Severity severity = Severity::Note;
  std::size_t line = 0;  // 0: the file as a whole
  std::size_t column = 0;
  std::string text;
};

// A text of code page 437 bytes as its glyphs in double quotes, cut short
// with "..." past `most` characters.
std::string QuotedGlyphs(std::string_view bytes, std::size_t most = 40);

// The lead and closing characters of a shown line, for the notes on layout.
struct LineEnds {
  char lead = ' ';
  char closing = '|';  // 0 when the line has none of its own (longer than 141), or
                       // when it looks like the answer's last character (warned of)
};

// The warnings for one line that picks land on and that shows a joke: the
// part of a long line that is never shown, an empty answer, a closing
// character that looks like the answer's last, control bytes, line feeds,
// and text written as UTF-8. `text` holds the line's first characters, `cut`
// says that it went on; `answer` is the answer the line shows, as the pick
// split it off.
LineEnds FindInShownLine(std::size_t number, std::string_view text, bool cut,
                         std::string_view answer, std::vector<Finding>& out);

}  // namespace jestpane_jokes
