// The joke file that `jestpane-jokes make` writes: the count line, then one
// line a joke (a blank, the question filled with blanks to 70 characters, the
// answer and a closing "|"), every line ending in CR LF. A question that
// begins with a carriage return (byte 13, shown as a music note) is led by a
// line feed instead of the blank: only behind a line feed is that byte text
// and not a line end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jestpane-jokes/joke_text.h"

namespace jestpane_jokes {

inline constexpr char kLead = ' ';
inline constexpr char kLeadBeforeCarriageReturn = '\n';
inline constexpr char kClosing = '|';
inline constexpr std::string_view kLineEnd = "\r\n";

// The lead character of a joke line with this question.
constexpr char LeadOf(std::string_view question) {
  return question.starts_with('\r') ? kLeadBeforeCarriageReturn : kLead;
}

// The count line for `jokes` jokes, which the viewer reads from its first four
// characters: the number itself up to 9999, and above that whole thousands
// only ("12E3"), the one way four characters hold them. nullopt for a number
// that four characters cannot give.
std::optional<std::string> CountLine(std::size_t jokes);

// One joke line, without its line end.
std::string JokeLine(const TextJoke& joke);

// The whole file; the count must have a CountLine.
std::string JokeFileBytes(const std::vector<TextJoke>& jokes);

}  // namespace jestpane_jokes
