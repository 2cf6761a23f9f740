// The listing, in one pass over the lines as the picks read them.
#include "jestpane-jokes/joke_listing.h"

#include "jestpane-jokes/pick_map.h"
#include "jestpane-jokes/utf8_text.h"
#include "jokes/joke_line.h"
#include "jokes/joke_steps.h"

namespace jestpane_jokes {

std::string TextLineOf(std::string_view question, std::string_view answer) {
  question = question.substr(0, question.find_last_not_of(' ') + 1);
  std::string line;
  if (question.starts_with('#') || question.starts_with('\\')) line = "\\";
  line += GlyphsOf(question);
  line += '\t';
  line += GlyphsOf(answer);
  return line;
}

Listing ListJokeFile(SurveyedFile& file) {
  Listing out;
  // With no count, the viewer shows nothing; the joke lines are listed all the same.
  const bool counted = !file.count_failure();
  PickMap picks(file.count());
  bool failing = !counted;
  bool behind_header = false;
  std::size_t lines = file.ReadLines([&](std::size_t number, std::string_view text, bool) {
    std::string_view shown = text.substr(0, kJokeLineCharacters);
    bool picked = counted ? picks.StatesOf(number) > 0 : number >= 2;
    std::string question, answer;
    bool splits = true;
    try {
      SplitPickedLine(shown, question, answer);
    } catch (const forms::Failure&) {
      splits = false;
    }
    if (picked && !splits) failing = true;
    if (number == 1) {
      // The count line, a joke only to a negative count's picks: listed when
      // it shows one, so that make writes that joke too.
      if (picked && splits) {
        out.text += "# Line 1, the count line, is a joke too: the count " +
                    std::to_string(file.count()) + " sends picks to it.\n" +
                    TextLineOf(question, answer) + "\n";
      }
      return;
    }
    if (picked && splits) {
      out.text += TextLineOf(question, answer) + "\n";
    } else if (picked) {
      out.text += "# Line " + std::to_string(number) +
                  " is too short to be a joke line, which has 72 characters at least:\n#" +
                  GlyphsOf(shown) + "\n";
    } else if (shown.find_first_not_of(' ') != shown.npos) {
      if (!behind_header) {
        out.text +=
            "# No pick shows the lines below: the count is " + std::to_string(file.count()) + ".\n";
        behind_header = true;
      }
      out.text += "#" + (splits ? TextLineOf(question, answer) : GlyphsOf(shown)) + "\n";
    }
  });
  std::size_t first = 0, last = 0;
  if (counted && (picks.StatesBeyond(lines, first, last) > 0 || picks.StatesOf(0) > 0 ||
                  picks.reach().overflow_states > 0)) {
    failing = true;
  }
  if (failing) {
    out.status = 1;
    out.complaint =
        counted ? "some picks end the viewer; jestpane-jokes check " + file.name() + " says which"
                : "the viewer ends at start-up, as it can read no count; the joke "
                  "lines are listed all the same";
  }
  return out;
}

}  // namespace jestpane_jokes
