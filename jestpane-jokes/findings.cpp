// The warnings on one shown joke line. Column numbers count the characters
// the viewer reads, from 1, so NULs (which it drops) are not counted.
#include "jestpane-jokes/findings.h"

#include "jestpane-jokes/joke_file_writer.h"
#include "jestpane-jokes/utf8_text.h"
#include "jokes/joke_line.h"

namespace jestpane_jokes {
namespace {

// The lead takes column 1 and the question the columns from 2 on, so the answer begins right
// behind them.
constexpr std::size_t kAnswerColumn = 2 + kQuestionWidth;  // 72
constexpr std::size_t kMostListed = 4;

// Goes by code page 437: besides ASCII these are its accented letters at 80 to 9A and A0 to A5,
// and the sharp s at E1. Used to guess that a line's last character belongs to the answer instead
// of closing the line.
bool IsLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

std::string ControlName(unsigned char c) {
  switch (c) {
    case 7:
      return "a bell";
    case 8:
      return "a backspace";
    case 9:
      return "a TAB";
    case 11:
      return "a vertical tab";
    case 12:
      return "a form feed";
    case 27:
      return "an escape";
    case 127:
      return "a delete";
    default:
      return "byte " + std::to_string(c);
  }
}

// Control bytes of the question and the answer (columns 2 to `end`).
void FindControls(std::size_t number, std::string_view shown, std::size_t end,
                  std::vector<Finding>& out) {
  std::string listed;
  std::size_t first = 0, found = 0;
  // `i` counts from 0 and columns from 1, so starting at 1 skips the lead, and `i + 1 <= end`
  // keeps column `end` in.
  for (std::size_t i = 1; i + 1 <= end && i < shown.size(); ++i) {
    auto c = static_cast<unsigned char>(shown[i]);
    // A line feed has its own warning in FindInShownLine and is passed over here.
    if ((c >= 0x20 && c != 0x7F) || c == '\n') continue;
    if (found == 0) first = i + 1;
    // Counts every control byte but describes the first four only: six of them give four entries
    // and "and 2 more".
    if (++found <= kMostListed) {
      if (!listed.empty()) listed += ", ";
      listed += "column " + std::to_string(i + 1) + " (" + ControlName(c) + ") as " +
                QuotedGlyphs(shown.substr(i, 1));
    }
  }
  if (found == 0) return;
  if (found > kMostListed) listed += ", and " + std::to_string(found - kMostListed) + " more";
  out.push_back({Severity::Warning, number, first,
                 std::string(found == 1 ? "a control byte shows as an odd glyph"
                                        : "control bytes show as odd glyphs") +
                     ": " + listed});
}

// Characters written as UTF-8, which the viewer shows byte by byte.
void FindUtf8(std::size_t number, std::string_view shown, std::size_t end,
              std::vector<Finding>& out) {
  std::size_t found = 0, first = 0, length = 0;
  for (std::size_t i = 1; i + 1 <= end && i < shown.size();) {
    // The piece ends at column `end`, so a sequence that would run into the closing character is
    // not seen whole. The loop condition keeps `i` below `end`, so the length cannot wrap below 0.
    std::size_t n = Utf8SequenceAt(shown.substr(i, end - i));
    if (n == 0) {
      ++i;
      continue;
    }
    // The first character serves as the example in the message; the others are only counted.
    if (found++ == 0) {
      first = i;
      length = n;
    }
    // Steps over the whole sequence, so that its later bytes are not examined as starts of their
    // own.
    i += n;
  }
  if (found == 0) return;
  std::string bytes(shown.substr(first, length));
  // For a two-byte character at index 1 this says "columns 2 to 3".
  std::string text = "columns " + std::to_string(first + 1) + " to " +
                     std::to_string(first + length) + " hold \"" + bytes +
                     "\" written as UTF-8, which the viewer shows as " + QuotedGlyphs(bytes);
  if (found > 1) text += " (and " + std::to_string(found - 1) + " more such characters)";
  text += "; jestpane-jokes make writes text in code page 437";
  out.push_back({Severity::Warning, number, first + 1, text});
}

}  // namespace

// The limit counts bytes of the file, not the length of the quoted result; the dots stand inside
// the quotes and mark a cut.
std::string QuotedGlyphs(std::string_view bytes, std::size_t most) {
  if (bytes.size() <= most) return "\"" + GlyphsOf(bytes) + "\"";
  return "\"" + GlyphsOf(bytes.substr(0, most)) + "...\"";
}

// Needs a line that SplitPickedLine has accepted: front() and back() require at least one
// character. Adds its warnings to `out`, and sets the closing character it returns to 0 where a
// warning here already covers the line's end.
LineEnds FindInShownLine(std::size_t number, std::string_view text, bool cut,
                         std::string_view answer, std::vector<Finding>& out) {
  std::string_view shown = text.substr(0, kJokeLineCharacters);
  LineEnds ends{shown.front(), shown.back()};
  // A line feed as the lead makes a carriage return behind it text: make
  // writes it so for a question that begins with one.
  const bool lead_before_cr = shown.starts_with("\n\r");
  if (lead_before_cr) ends.lead = kLead;
  // The last shown character's column, counted from 1, which is also the closing character's
  // place.
  std::size_t closing_column = shown.size();
  if (text.size() > kJokeLineCharacters) {
    ends.closing = 0;
    // A line cut by the reader is longer than the text at hand, so its size is only a lower bound.
    std::string length =
        cut ? "more than " + std::to_string(text.size()) : std::to_string(text.size());
    out.push_back({Severity::Warning, number, kJokeLineCharacters,
                   "the line has " + length + " characters, and only the first 141 count: " +
                       QuotedGlyphs(text.substr(kJokeLineCharacters - 1), 30) +
                       " from column 141 on is never shown (the answer shows as " +
                       QuotedGlyphs(answer, 69) + ")"});
  } else if (shown.size() == kAnswerColumn) {
    out.push_back({Severity::Warning, number, kAnswerColumn,
                   "the answer is empty: column 72, the line's last, holds only the closing "
                   "character"});
  } else if (IsLetterOrDigit(static_cast<unsigned char>(ends.closing))) {
    ends.closing = 0;  // this warning says all there is to say about it
    out.push_back({Severity::Warning, number, closing_column,
                   "the last character, " + QuotedGlyphs(shown.substr(closing_column - 1)) +
                       ", closes the line and is not shown: the answer shows as " +
                       QuotedGlyphs(answer, 69) +
                       " (write a closing character such as \"|\" "
                       "after the answer)"});
  }
  // The search starts behind a line feed that make itself writes as the lead, so that one is not
  // reported.
  if (std::size_t lf = text.find('\n', lead_before_cr ? 1 : 0); lf != text.npos) {
    std::size_t more = 0;
    // Adds 1 for each further line feed, as the comparison yields 0 or 1.
    for (std::size_t i = lf + 1; i < text.size(); ++i) more += text[i] == '\n';
    std::string also = more == 0 ? "" : " (and " + std::to_string(more) + " more)";
    out.push_back({Severity::Warning, number, lf + 1,
                   "a line feed (code 10) that does not end the line" + also +
                       ": only a carriage return ends one, so it shows as " + QuotedGlyphs("\n") +
                       " and what follows stays on this line"});
  }
  // One column less leaves out the closing character, which is not shown.
  FindControls(number, shown, closing_column - 1, out);
  FindUtf8(number, shown, closing_column - 1, out);
  return ends;
}

}  // namespace jestpane_jokes
