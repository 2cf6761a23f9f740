// The line rules, under every placement of buffer and read boundaries.
#include "jokes/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jokes/byte_source.h"

namespace {

using namespace std::string_literals;

std::vector<std::string> AllLines(std::string_view bytes, std::size_t chunk, std::size_t buffer,
                                  std::size_t keep = 1000) {
  MemorySource source(bytes, chunk);
  LineReader reader(source, buffer);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line, keep)) lines.push_back(line);
  EXPECT_FALSE(reader.ReadLine(line, keep)) << "the end stays the end";
  return lines;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

const LineCase kLineCases[] = {
    {"", {}},
    {"abc", {"abc"}},
    {"abc\r\n", {"abc"}},
    {"abc\r", {"abc"}},
    {"a\r\nb\r\nc", {"a", "b", "c"}},
    {"a\r\rb", {"a", "", "b"}},
    {"\r\n\r\n", {"", ""}},
    {"a\r\n\nb\r\n", {"a", "\nb"}},  // only one line feed belongs to the line end
    {"a\nb\nc\n", {"a\nb\nc\n"}},    // bare line feeds: one single line
    {"a\n\rb\r\nc", {"a\n\rb", "c"}},
    {"a\n\r\rb", {"a\n\r", "b"}},  // the second CR follows a CR, not a LF
    {"\n\rx\r", {"\n\rx"}},
    {"a\0b\r\n"s, {"ab"}},
    {"\0\0\0"s, {}},                  // nothing but NULs is an empty file
    {"a\r\0\nb"s, {"a", "b"}},        // NULs are dropped before the line end is looked at
    {"a\n\0\rb\r"s, {"a\n\rb"}},      // ... and before the CR behind a LF is
    {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}},  // Ctrl-Z ends the file
    {"\x1a" "abc", {}},
    {"a\r\n\x1a", {"a"}},
    {"a\r\x1a\n", {"a"}},
    {"\xff\x80\t \x9b[2J\r\n", {"\xff\x80\t \x9b[2J"}},  // every other byte is text
};

TEST(LineReaderTest, LineRulesHoldWhereverReadsAndBuffersBreak) {
  for (const auto& c : kLineCases) {
    for (std::size_t chunk : {1, 2, 3, 7, 1 << 20}) {
      for (std::size_t buffer : {1, 2, 5, 1 << 16}) {
        EXPECT_EQ(AllLines(c.bytes, chunk, buffer), c.lines)
            << "bytes " << ::testing::PrintToString(c.bytes) << " chunk " << chunk << " buffer "
            << buffer;
      }
    }
  }
}

TEST(LineReaderTest, KeepsOnlyTheFirstCharactersButReadsThroughTheLine) {
  std::string long_line(100'000, 'x');
  long_line[0] = 'a';
  std::string bytes = long_line + "\r\n" + "a\0b\0c\0d\0e\r\n"s + "next";
  for (std::size_t chunk : {1, 3, 1 << 20}) {
    EXPECT_EQ(AllLines(bytes, chunk, 4096, 4),
              (std::vector<std::string>{"axxx", "abcd", "next"}))
        << "chunk " << chunk;
  }
  EXPECT_EQ(AllLines("abc\r\n", 1, 16, 0), std::vector<std::string>{""});
}

TEST(LineReaderTest, SkipLineFollowsTheSameRules) {
  MemorySource source("one\n\rstill one\r\ntwo\r\n\x1athree", 2);
  LineReader reader(source, 3);
  EXPECT_TRUE(reader.SkipLine());
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 10));
  EXPECT_EQ(line, "two");
  EXPECT_FALSE(reader.SkipLine());
}

TEST(LineReaderTest, CharactersDropNulsStopAtCtrlZAndSettleALineEnd) {
  const std::string bytes = "x\r\n\0y\0z\x1a" "w"s;
  MemorySource source(bytes, 1);
  LineReader reader(source, 2);
  ASSERT_TRUE(reader.SkipLine());
  std::string got;
  for (int c = reader.Get(); c != LineReader::kEnd; c = reader.Get()) got.push_back(static_cast<char>(c));
  EXPECT_EQ(got, "yz");
  EXPECT_EQ(reader.Peek(), LineReader::kEnd);
}

}  // namespace
