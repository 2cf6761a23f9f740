// make's input turned into a joke file: the bytes written for good input,
// the line, column and reason for input it cannot carry over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jestpane-jokes/joke_file_writer.h"
#include "jestpane-jokes/joke_text.h"
#include "joke_lines.h"

namespace {

using jestpane_jokes::CountLine;
using jestpane_jokes::JokeFileBytes;
using jestpane_jokes::ReadJokeText;
using test_support::JokeFileLine;
using test_support::JokeLine;

// What make does with a text: the file's bytes, or its errors as
// "line:column: message", one a line.
std::string Made(std::string_view text) {
  auto reader = ReadJokeText(text);
  // One error is enough to withhold the file's bytes, even if other lines gave good jokes. A test
  // that expects bytes therefore shows the error list when it fails.
  if (reader.errors().empty()) return JokeFileBytes(reader.jokes());
  std::string out;
  // Column 0 stands for a fault of the line as a whole, such as a missing TAB; real columns begin
  // at 1.
  for (const auto& e : reader.errors())
    out += std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message + "\n";
  return out;
}

TEST(MakeTest, WritesTheCountLineAndOneFixedColumnLineAJoke) {
  struct Case {
    std::string_view name;
    std::string input;
    std::string file;
  };
  // The longest fields that fit: one lead character, 70 of question, 69 of answer and one closing
  // character make a line of 141.
  const std::string q70(70, 'q'), a69(69, 'a');
  // Some expected strings are split in two because a hex escape takes every hex digit behind it:
  // "\x81ber" would swallow the b and the e. A carriage return is kept only right behind a line
  // feed, so a question that starts with one gets a line feed as its lead instead of a blank. A
  // backslash is dropped only before # or another backslash, so \o/ stays as it is. A line of
  // blanks is skipped, but a lone TAB is a joke with two empty fields.
  const Case cases[] = {
      {"two jokes", "Why?\tBecause.\nWho?\tMe.\n",
       "2\r\n" + JokeFileLine("Why?", "Because.") + JokeFileLine("Who?", "Me.")},
      {"accents to their code page 437 bytes", "Caf\u00e9 \u00fcber?\tSe\u00f1or, \u00a3\u00bd.\n",
       "1\r\n" + JokeFileLine("Caf\x82 \x81"
                              "ber?",
                              "Se\xa4or, \x9c\xab.")},
      {"a letter and a combining accent make one letter", "Cafe\u0301?\tOui\n",
       "1\r\n" + JokeFileLine("Caf\x82?", "Oui")},
      {"glyphs of control bytes and a no-break space", "\u263a\u25cb\tx\u00a0y\n",
       "1\r\n" + JokeFileLine("\x01\x09", "x\xffy")},
      {"the glyph of byte 13 right behind that of byte 10", "a\u25d9\u266a\t\u25d9\u266ab\n",
       "1\r\n" + JokeFileLine("a\n\r", "\n\rb")},
      {"the glyph of byte 13 first in the question, behind a line feed as the lead",
       "\u266aq?\tA\n", "1\r\n" + JokeLine("\rq?", "A", '\n', '|') + "\r\n"},
      {"the longest question and answer", q70 + "\t" + a69 + "\n",
       "1\r\n" + JokeFileLine(q70, a69)},
      {"comments and blank lines skipped", "# jokes\n\n   \nQ\tA\n#Q2\tA2\n",
       "1\r\n" + JokeFileLine("Q", "A")},
      {"a backslash keeps a leading # or \\", "\\#1 hit?\tYes\n\\\\o/\tno\n\\o/\tyes\n",
       "3\r\n" + JokeFileLine("#1 hit?", "Yes") + JokeFileLine("\\o/", "no") +
           JokeFileLine("\\o/", "yes")},
      {"CR LF line ends, a byte order mark, no last line feed", "\xEF\xBB\xBFQ\tA\r\nQ2\tA2\r",
       "2\r\n" + JokeFileLine("Q", "A") + JokeFileLine("Q2", "A2")},
      {"blanks kept, an empty answer and an empty question", "  Q  \tA  \n\t\n",
       "2\r\n" + JokeFileLine("  Q", "A  ") + JokeFileLine("", "")},
  };
  for (const Case& c : cases) EXPECT_EQ(Made(c.input), c.file) << c.name;
}

TEST(MakeTest, NamesTheLineAndColumnOfWhatItCannotCarryOver) {
  struct Case {
    std::string_view name;
    std::string input;
    std::string errors;
  };
  // Each is one character past what fits: 71 against 70 for the question, 70 against 69 for the
  // answer.
  const std::string q71(71, 'q'), a70(70, 'a');
  const Case cases[] = {
      {"a question one too long", q71 + "\tA\n",
       "1:71: the question has 71 characters, 1 more than the 70 that fit\n"},
      {"an answer one too long", "Q\t" + a70 + "\n",
       "1:72: the answer has 70 characters, 1 more than the 69 that fit\n"},
      {"no TAB", "ok\tfine\nWhy?  Because.\n",
       "2:0: no TAB between the question and the answer (did an editor turn it into blanks?)\n"},
      {"a TAB in the answer", "Q\tA\tB\n",
       "1:4: a second TAB: only one TAB goes between the question and the answer\n"},
      {"Latin-1, not UTF-8", "Q\tcaf\xe9\n",
       "1:6: not UTF-8: byte 0xE9 does not begin a character that can stand here\n"},
      {"an overlong form", "\xc0\xafQ\tA\n",
       "1:1: not UTF-8: byte 0xC0 does not begin a character that can stand here\n"},
      {"a surrogate", "Q\t\xed\xa0\x80\n",
       "1:3: not UTF-8: byte 0xED does not begin a character that can stand here\n"},
      {"a letter code page 437 lacks", "Erd\u0151s?\tA\n",
       "1:4: \"\u0151\" (U+0151) is not in code page 437; remove it, or write it in characters "
       "that code page 437 has\n"},
      {"an emoji, with what to do", "Q\tHa \U0001F600\n",
       "1:6: \"\U0001F600\" (U+1F600) is not in code page 437; remove it, or write it in "
       "characters that code page 437 has\n"},
      {"a curly quote, with what to write", "Q\tIt\u2019s\n",
       "1:5: \"\u2019\" (U+2019) is not in code page 437; write ' instead\n"},
      {"the glyph of byte 13 ends a line", "Q\t\u266a\n",
       "1:3: \"\u266a\" (U+266A) is byte 13 in code page 437, the carriage return that ends a "
       "line of a joke file\n"},
      {"the glyph of byte 13 behind a blank that fills the question", "\u25d9\t\u266a\n",
       "1:3: \"\u266a\" (U+266A) is byte 13 in code page 437, the carriage return that ends a "
       "line of a joke file\n"},
      {"the glyph of byte 26 ends the file", "Q\ta\u2192b\n",
       "1:4: \"\u2192\" (U+2192) is byte 26 in code page 437, which ends a joke file; write -> "
       "instead\n"},
      {"a control character", "Q\x07\tA\n",
       "1:2: the control character U+0007, which no joke can show\n"},
      {"a carriage return inside a line", "Q\rx\tA\n",
       "1:2: a carriage return (U+000D) inside the line\n"},
      {"every fault of a line, and of later lines", "\u0151" + q71 + "\tA\nQ\n",
       "1:1: \"\u0151\" (U+0151) is not in code page 437; remove it, or write it in characters "
       "that code page 437 has\n"
       "1:71: the question has 72 characters, 2 more than the 70 that fit\n"
       "2:0: no TAB between the question and the answer\n"},
  };
  // The whole error text is compared, so the order counts as well: by line, and by column within a
  // line. An extra or a missing error fails too.
  for (const Case& c : cases) EXPECT_EQ(Made(c.input), c.errors) << c.name;
}

TEST(MakeTest, StopsPastTheMostJokesAFileCanCount) {
  std::string text;
  // The bound is inclusive, so the loop writes 32001 jokes, one more than the limit.
  for (int i = 0; i <= 32000; ++i) text += "Q\tA\n";
  text += "Q\tA\n";
  auto reader = ReadJokeText(text);
  EXPECT_EQ(reader.jokes().size(), 32000u);
  ASSERT_EQ(reader.errors().size(), 1u);
  EXPECT_EQ(reader.errors()[0].line, 32001u);
  EXPECT_EQ(reader.errors()[0].message, "more than 32000 jokes, the most a joke file can count");
  // This is how the reader tells whoever feeds it that more text is of no use.
  EXPECT_FALSE(reader.wants_more());
}

TEST(MakeTest, CountLineHoldsTheCountInFourCharacters) {
  struct Case {
    std::size_t jokes;
    std::optional<std::string> line;
  };
  // Up to 9999 the plain digits fit in four characters. From 10000 on only whole thousands can be
  // written, as 10E3 for 10 times 1000, so 10001 and 31999 have no count line. 33E3 would fit in
  // four characters, but 33000 is past the limit of 32000 jokes.
  const Case cases[] = {
      {1, "1"},
      {48, "48"},
      {9999, "9999"},
      {10000, "10E3"},
      {12000, "12E3"},
      {32000, "32E3"},
      {10001, std::nullopt},
      {31999, std::nullopt},
      {33000, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CountLine(c.jokes), c.line) << c.jokes;
}

}  // namespace
