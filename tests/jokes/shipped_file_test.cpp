// The joke file we ship, checked against the joke file format with our own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "jokes/byte_source.h"
#include "jokes/count_item.h"
#include "jokes/joke_line.h"
#include "jokes/line_reader.h"
#include "tests/support/source_dir.h"

namespace {

// Reads BLONDES.fil from the source folder as raw bytes and holds it to the format: first byte by
// byte for line ends and printable characters, then through LineReader for the count and the
// columns of each joke line. A file that can't be opened fails an expectation here but still comes
// back as an empty string, which the first ASSERT in each test then stops on.
std::string ShippedFile() {
  const std::filesystem::path dir = test_support::SourceDir();
  std::ifstream in(dir / "BLONDES.fil", std::ios::binary);
  EXPECT_TRUE(in.good()) << "no BLONDES.fil in " << dir;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedFileTest, LinesEndWithCarriageReturnAndLineFeedAndHoldPrintableText) {
  const std::string bytes = ShippedFile();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line has its line end too";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a lone CR at byte " << i;
    } else if (c == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a lone LF at byte " << i;
    } else {
      ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int{c} << " at " << i;
    }
  }
}

TEST(ShippedFileTest, TheCountMatchesAndEveryJokeLineHasTheFixedColumns) {
  const std::string bytes = ShippedFile();
  MemorySource count_source(bytes);
  LineReader count_reader(count_source);
  std::optional<std::string> first_four = ReadCountItem(count_reader);
  ASSERT_TRUE(first_four);
  std::optional<std::int16_t> count = NumberValue(*first_four);
  ASSERT_TRUE(count);
  EXPECT_GE(*count, 40);

  // A second reader starts again at the first byte, because ReadCountItem has already taken input
  // from the other one. Here the whole count line is compared as text, so blanks or a second item
  // behind the number fail.
  MemorySource source(bytes);
  LineReader reader(source);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 1000));
  EXPECT_EQ(line, std::to_string(*count)) << "the count line holds the count alone";

  std::set<std::string> questions;
  int jokes = 0;
  char lead = 0, closing = 0;
  while (reader.ReadLine(line, 1000)) {
    ++jokes;
    SCOPED_TRACE("joke line " + std::to_string(jokes) + ": " + line);
    // One lead character, 70 for the question, at least one for the answer and one closing
    // character make 73. The ASSERT leaves the test before SplitJokeLine gets a shorter line.
    ASSERT_GE(line.size(), 73u)
        << "a joke line needs a question, an answer and its closing character";
    ASSERT_LE(line.size(), kJokeLineCharacters);
    if (jokes == 1) lead = line.front(), closing = line.back();
    EXPECT_EQ(line.front(), lead) << "one lead character for all lines";
    EXPECT_EQ(line.back(), closing) << "one closing character for all lines";

    JokeFields fields = SplitJokeLine(line);
    std::string question(fields.question);
    EXPECT_NE(question.front(), ' ') << "the question starts in column 2";
    // For a question of blanks alone find_last_not_of gives npos, npos + 1 wraps to 0 and the
    // whole string is erased, so the next check fails.
    question.erase(question.find_last_not_of(' ') + 1);
    EXPECT_FALSE(question.empty());
    EXPECT_TRUE(questions.insert(question).second) << "a question told twice";

    std::optional<std::string_view> answer = AnswerOf(fields.answer_field);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->empty());
    EXPECT_NE(answer->front(), ' ') << "the answer starts in column 72";
    EXPECT_NE(answer->back(), ' ');
  }
  EXPECT_EQ(jokes, *count);
}

}  // namespace
