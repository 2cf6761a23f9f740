// make's input, line by line: comments, the TAB, the limits, and the
// conversion of each character to its code page 437 byte.
#include "jestpane-jokes/joke_text.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "cp437/cp437.h"
#include "jestpane-jokes/utf8_text.h"

namespace jestpane_jokes {
namespace {

constexpr std::uint8_t kLineFeed = 10, kCarriageReturn = 13, kCtrlZ = 26;

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == line.npos; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// What to write instead of a common character that code page 437 lacks.
std::string_view Instead(char32_t c) {
  switch (c) {
    case U'\u2018':
    case U'\u2019':
    case U'\u201A':
    case U'\u2032':  // quotes, prime
      return "'";
    case U'\u201C':
    case U'\u201D':
    case U'\u201E':
    case U'\u2033':
      return "\"";
    case U'\u2010':
    case U'\u2011':
    case U'\u2013':
    case U'\u2014':
    case U'\u2212':  // dashes
      return "-";
    case U'\u2026':  // ellipsis
      return "...";
    case U'\u20AC':
      return "EUR";
    default:
      return {};
  }
}

std::string Quoted(char32_t c) { return "\"" + cp437::Utf8(c) + "\" (" + CodePointName(c) + ")"; }

// Why the character has no place in a joke, or "" when it has: its byte.
// `before` is the byte that stands before it in the joke line.
std::string Convert(char32_t c, char before, std::string& out) {
  if (c == U'\t') return "a second TAB: only one TAB goes between the question and the answer";
  if (IsControl(c)) {
    if (c == U'\r') return "a carriage return (" + CodePointName(c) + ") inside the line";
    return "the control character " + CodePointName(c) + ", which no joke can show";
  }
  int byte = cp437::FromUnicode(c);
  // A carriage return right behind a line feed is text; anywhere else it ends the line.
  if (byte == kCarriageReturn && before != kLineFeed) {
    return Quoted(c) +
           " is byte 13 in code page 437, the carriage return that ends a line of a joke file";
  }
  if (byte == kCtrlZ) {
    return Quoted(c) + " is byte 26 in code page 437, which ends a joke file; write -> instead";
  }
  if (byte < 0) {
    std::string why = Quoted(c) + " is not in code page 437";
    if (c >= 0x300 && c < 0x370) why += " (an accent that code page 437 has on no letter it holds)";
    if (std::string_view instead = Instead(c); !instead.empty()) {
      why += "; write ";
      why += instead;
      why += " instead";
    } else {
      why += "; remove it, or write it in characters that code page 437 has";
    }
    return why;
  }
  out += static_cast<char>(byte);
  return {};
}

}  // namespace

void JokeTextReader::Error(std::size_t column, std::string message) {
  errors_.push_back({line_, column, std::move(message)});
}

void JokeTextReader::AddLine(std::string_view bytes) {
  ++line_;
  if (line_ == 1 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (bytes.ends_with('\r')) bytes.remove_suffix(1);
  if (IsBlank(bytes) || bytes.starts_with('#')) return;
  std::size_t shift = 0;  // columns before the text: an escaping backslash
  if (bytes.starts_with("\\#") || bytes.starts_with("\\\\")) {
    bytes.remove_prefix(1);
    shift = 1;
  }
  DecodedLine line = DecodeUtf8(bytes);
  if (line.bad_offset) {
    non_utf8_ = true;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(bytes[*line.bad_offset])));
    Error(shift + line.bad_column, std::string("not UTF-8: byte ") + byte +
                                       " does not begin a character that can stand here");
    return;
  }
  std::u32string_view text = line.text;
  std::size_t tab = text.find(U'\t');
  if (tab == text.npos) {
    std::string why = "no TAB between the question and the answer";
    if (bytes.find("  ") != bytes.npos) why += " (did an editor turn it into blanks?)";
    Error(0, why);
    return;
  }
  std::size_t errors_before = errors_.size();
  TextJoke joke;
  auto convert = [&](std::u32string_view part, std::size_t first_column, char before,
                     std::string& out) {
    for (std::size_t i = 0; i < part.size(); ++i) {
      std::string why = Convert(part[i], out.empty() ? before : out.back(), out);
      if (!why.empty()) Error(shift + first_column + i, why);
    }
  };
  std::u32string_view question = text.substr(0, tab), answer = text.substr(tab + 1);
  // A question may begin with byte 13 (shown as a music note): the joke line
  // then leads with a line feed, behind which a carriage return is text.
  convert(question, 1, kLineFeed, joke.question);
  // The answer follows the question's 70th character, a blank when it is shorter.
  char before_answer = joke.question.size() == kMaxQuestion ? joke.question.back() : ' ';
  convert(answer, tab + 2, before_answer, joke.answer);
  if (question.size() > kMaxQuestion) {
    Error(shift + kMaxQuestion + 1,
          "the question has " + std::to_string(question.size()) + " characters, " +
              std::to_string(question.size() - kMaxQuestion) + " more than the 70 that fit");
  }
  if (answer.size() > kMaxAnswer) {
    Error(shift + tab + 2 + kMaxAnswer,
          "the answer has " + std::to_string(answer.size()) + " characters, " +
              std::to_string(answer.size() - kMaxAnswer) + " more than the 69 that fit");
  }
  if (errors_.size() != errors_before) return;
  if (jokes_.size() == kMaxJokes) {
    too_many_ = true;
    Error(0, "more than 32000 jokes, the most a joke file can count");
    return;
  }
  jokes_.push_back(std::move(joke));
}

JokeTextReader ReadJokeText(std::string_view text) {
  JokeTextReader reader;
  while (!text.empty() && reader.wants_more()) {
    std::size_t end = text.find('\n');
    reader.AddLine(text.substr(0, end));
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
  }
  return reader;
}

}  // namespace jestpane_jokes
