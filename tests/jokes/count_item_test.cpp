// The count line: the item rules, the first four characters, the number rule.
#include "jokes/count_item.h"

#include <gtest/gtest.h>

#include <string>

#include "jokes/byte_source.h"
#include "jokes/line_reader.h"

namespace {

using namespace std::string_literals;

constexpr const char* kPastEnd = "Input past end of file";
constexpr const char* kOverflow = "Overflow";

// The item read from the start of `bytes`, or kPastEnd.
std::string Item(std::string_view bytes, std::size_t keep, std::size_t chunk) {
  MemorySource source(bytes, chunk);
  LineReader reader(source, 3);
  std::optional<std::string> item = ReadCountItem(reader, keep);
  return item ? *item : kPastEnd;
}

// What the count comes to for a file: the value, kPastEnd or kOverflow.
std::string Count(std::string_view bytes, std::size_t chunk = 1 << 20) {
  MemorySource source(bytes, chunk);
  LineReader reader(source);
  std::optional<std::string> first_four = ReadCountItem(reader);
  if (!first_four) return kPastEnd;
  std::optional<std::int16_t> value = NumberValue(*first_four);
  return value ? std::to_string(*value) : kOverflow;
}

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(CountItemTest, TheCountLineExamples) {
  const std::string joke = "\r\n What is it?" + std::string(58, ' ') + "This. \r\n";
  // clang-format off
  const TextCase cases[] = {
      {"25", "25"},
      {"0150 jokes", "150"},
      {"12345", "1234"},
      {"\"30\", and more text", "30"},
      {"2 5", "25"},
      {"-7", "-7"},
      {"12.9", "12"},
      {"1E3", "1000"},
      {"jokes: 25", "0"},
      {"", "0"},
  };
  // clang-format on
  for (const auto& c : cases) {
    for (std::size_t chunk : {1, 1 << 20}) {
      EXPECT_EQ(Count(c.input + joke, chunk), c.expected) << c.input << " chunk " << chunk;
    }
  }
}

TEST(CountItemTest, ItemRules) {
  const TextCase cases[] = {
      {"  abc  \r\nnext", "abc"},
      {"\t  abc", "abc"},
      {"ab  cd  ,x", "ab  cd"},
      {"ab\tcd\t  \r\n", "ab\tcd\t"},  // only spaces are cut at the end
      {"ab\ncd\r\n", "abcd"},          // line feeds are left out...
      {"ab\n\rcd\r\nx", "abcd"},       // ... and a carriage return right behind one
      {"ab\n\r\rcd", "ab"},
      {"a\0b\0c"s, "abc"},
      {" \"a,b\r\nc\"d,e", "a,b\r\nc"},  // a quoted item runs over commas and line ends
      {"\"abc\r\ndef", "abc\r\ndef"},    // to the file's end when unclosed
      {"\t\"ab,c\"", "ab"},              // quoted inside the raw item: it ends with the raw item
      {"\t\"ab\"cd,e", "ab"},
      {"\t\"ab\r\ncd\"", "ab"},
      {"\"\"", ""},
      {",25", ""},
      {"\r\n25\r\n", ""},  // an empty first line
      {"   \r\n25", ""},
      {"  \n", ""},
      {"x\x1ay", "x"},
      {"", kPastEnd},
      {"     ", kPastEnd},
      {"   \x1aZ25", kPastEnd},
      {"\0 \0 "s, kPastEnd},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1, 2, 1 << 20}) {
      EXPECT_EQ(Item(c.input, 100, chunk), c.expected)
          << ::testing::PrintToString(c.input) << " chunk " << chunk;
    }
  }
}

TEST(CountItemTest, OnlyTheFirstFourCharactersAreKept) {
  const TextCase cases[] = {
      {"123456789", "1234"},
      {"1    \r\n", "1"},  // the end's spaces are cut before the four are
                           // taken
      {"1    2", "1   "},
      {"\t\t  12 ", "12"},
      {"\"1\r\n23456\"", "1\r\n2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Item(c.input, kCountCharacters, 1), c.expected) << ::testing::PrintToString(c.input);
  }
  // Keeping few characters must not change which they are: the kept part is
  // read through faster, looking only for what can end the item.
  const std::string long_items[] = {
      "12" + std::string(5000, ' ') + "3,4",
      "1" + std::string(5000, ' ') + "\r\n2",
      "ab\n\rcd\n\ref\r\n",
      "\t\"abcdef\n\r\ng\",h",
      "\t\"ab\"cdef,g",
      "abcdef\n\n\r\r",
      "\"abcdef\"tail",
      "\t" + std::string(3000, '\t') + "x y z w v",
  };
  for (const auto& input : long_items) {
    std::string whole = Item(input, 1 << 20, 1);
    EXPECT_EQ(Item(input, kCountCharacters, 1), whole.substr(0, kCountCharacters))
        << ::testing::PrintToString(input);
  }
  EXPECT_EQ(Count("\"1\r\n23456\""), "12");
  EXPECT_EQ(Count("4E4"), kOverflow);
  EXPECT_EQ(Count("32E3\r\n"), "32000");
  EXPECT_EQ(Count("3 2 E 3"), "32");
}

TEST(NumberValueTest, NumberRule) {
  const TextCase cases[] = {
      // decimal, blanks anywhere
      {"", "0"},
      {"25", "25"},
      {"0150", "150"},
      {"2 5", "25"},
      {"\t3\t", "3"},
      {"1\r\n2", "12"},
      {"+7", "7"},
      {"- 7", "-7"},
      {"-0", "0"},
      {"--7", "0"},
      {"joke", "0"},
      // rounding toward minus infinity
      {"12.9", "12"},
      {"-1.5", "-2"},
      {"-.5", "-1"},
      {".5", "0"},
      {"1.", "1"},
      {"-0.0001", "-1"},
      {"1.2.3", "1"},
      {"-2.0", "-2"},
      // exponents
      {"1E3", "1000"},
      {"1e3", "1000"},
      {"1D2", "100"},
      {"1d+2", "100"},
      {"5E-1", "0"},
      {"-5E-1", "-1"},
      {"1E", "1"},
      {"1E-", "1"},
      {"E5", "0"},
      {"32E3", "32000"},
      {"0.00001E5", "1"},
      {"100000E-1", "10000"},
      {"1E-999999999999", "0"},
      {"0E999999999999", "0"},
      // the range
      {"32767", "32767"},
      {"32767.9", "32767"},
      {"-32768", "-32768"},
      {"-32767.5", "-32768"},
      {"0000000000032767", "32767"},
      {"32768", kOverflow},
      {"-32769", kOverflow},
      {"-32768.5", kOverflow},
      {"4E4", kOverflow},
      {"-4E4", kOverflow},
      {"9E9", kOverflow},
      {"1E999999999999", kOverflow},
      {"123456789012345678901234567890", kOverflow},
      // hexadecimal and octal
      {"&H1F", "31"},
      {"&h1f", "31"},
      {"&HFF", "255"},
      {" &H1", "1"},
      {"&H 1", "0"},
      {"&H1 2", "1"},
      {"&HG", "0"},
      {"&O17", "15"},
      {"&o17", "15"},
      {"&17", "15"},
      {"&8", "0"},
      {"&", "0"},
      {"&777", "511"},
      {"-&H1", "0"},
      {"&HFFFF", "-1"},
      {"&H8000", "-32768"},
      {"&H10000", kOverflow},
      {"&O177777", "-1"},
      {"&O200000", kOverflow},
      // type characters end the number
      {"12%3", "12"},
      {"1&23", "1"},
      {"9!", "9"},
      {"7#", "7"},
      {"6@1", "6"},
      {"&H1F%", "31"},
  };
  for (const auto& c : cases) {
    std::optional<std::int16_t> value = NumberValue(c.input);
    EXPECT_EQ(value ? std::to_string(*value) : kOverflow, c.expected)
        << ::testing::PrintToString(c.input);
  }
}

}  // namespace
