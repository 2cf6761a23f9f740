// The line rules, under every placement of buffer and read boundaries.
#include "jokes/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "jokes/byte_source.h"
#include "jokes/line_scan.h"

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
    {"\0\0\0"s, {}},                      // nothing but NULs is an empty file
    {"a\r\0\nb"s, {"a", "b"}},            // NULs are dropped before the line end is looked at
    {"a\n\0\rb\r"s, {"a\n\rb"}},          // ... and before the CR behind a LF is
    {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}},  // Ctrl-Z ends the file
    {"\x1aXYZ", {}},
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
    EXPECT_EQ(AllLines(bytes, chunk, 4096, 4), (std::vector<std::string>{"axxx", "abcd", "next"}))
        << "chunk " << chunk;
  }
  EXPECT_EQ(AllLines("abc\r\n", 1, 16, 0), std::vector<std::string>{""});
}

TEST(LineReaderTest, SkippingFollowsTheSameRules) {
  MemorySource source("one\n\rstill one\r\ntwo\r\n\x1athree", 2);
  LineReader reader(source, 3);
  EXPECT_EQ(reader.SkipLines(1), 1u);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 10));
  EXPECT_EQ(line, "two");
  EXPECT_EQ(reader.SkipLines(3), 0u);
}

TEST(LineReaderTest, CharactersDropNulsStopAtCtrlZAndSettleALineEnd) {
  const std::string bytes = "x\r\n\0y\0z\x1aw"s;
  MemorySource source(bytes, 1);
  LineReader reader(source, 2);
  ASSERT_EQ(reader.SkipLines(1), 1u);
  std::string got;
  for (int c = reader.Get(); c != LineReader::kEnd; c = reader.Get())
    got.push_back(static_cast<char>(c));
  EXPECT_EQ(got, "yz");
  EXPECT_EQ(reader.Peek(), LineReader::kEnd);
}

// The line rules in their plainest form, one byte at a time: NULs out, the
// file cut at a Ctrl-Z, then a CR ends a line unless the line so far ends in a LF.
std::vector<std::string> ModelLines(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == '\x1a') break;
    if (c != 0) text.push_back(c);
  }
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string line;
    while (i < text.size()) {
      char c = text[i++];
      if (c == '\r' && (line.empty() || line.back() != '\n')) {
        if (i < text.size() && text[i] == '\n') ++i;
        break;
      }
      line.push_back(c);
    }
    lines.push_back(line);
  }
  return lines;
}

// Long generated files, so that runs of ordinary lines take the fast way
// and every kind of odd byte interrupts them somewhere; with each way of
// scanning that this processor can run.
class SkipLinesTest : public ::testing::TestWithParam<LineScan> {
 protected:
  void SetUp() override { UseLineScan(GetParam()); }
  void TearDown() override { UseLineScan(LineScan::kBest); }
};

INSTANTIATE_TEST_SUITE_P(EachScan, SkipLinesTest, ::testing::ValuesIn(AvailableLineScans()),
                         [](const auto& info) {
                           switch (info.param) {
                             case LineScan::kMemchr:
                               return "Memchr";
                             case LineScan::kSse2:
                               return "Sse2";
                             case LineScan::kAvx2:
                               return "Avx2";
                             default:
                               return "Best";
                           }
                         });

TEST_P(SkipLinesTest, SkippingManyLinesAgreesWithThePlainRules) {
  std::mt19937 random(20261222);
  // Pieces of text, each closed by one of these; the plain line end most often.
  const std::string ends[] = {"\r\n",   "\r\n",     "\r\n",    "\r\n",    "\r",
                              "\n",     "\n\r",     "\r\0\n"s, "\0\r\n"s, "\n\0\r"s,
                              "\r\r\n", "\x02\r\n", "\x08\r",  ""};
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::size_t size = random() % 20000;
    while (bytes.size() < size) {
      bytes += std::string(random() % 150, static_cast<char>('a' + random() % 26));
      bytes += ends[random() % std::size(ends)];
    }
    if (round % 5 == 0) bytes.insert(random() % (bytes.size() + 1), "\x1a");
    const std::vector<std::string> model = ModelLines(bytes);
    std::size_t chunk = round % 3 == 0 ? 1 << 20 : 1 + random() % 5000;
    std::size_t buffer = round % 4 == 0 ? LineReader::kBufferSize : 64 + random() % 4000;
    SCOPED_TRACE("round " + std::to_string(round) + " chunk " + std::to_string(chunk) + " buffer " +
                 std::to_string(buffer));
    ASSERT_EQ(AllLines(bytes, chunk, buffer, 1 << 20), model);

    for (std::size_t skip : {std::size_t{0}, model.size() / 3, model.size() / 2, model.size()}) {
      MemorySource source(bytes, chunk);
      LineReader reader(source, buffer);
      ASSERT_EQ(reader.SkipLines(skip), skip);
      std::string line;
      if (skip < model.size()) {
        ASSERT_TRUE(reader.ReadLine(line, 1 << 20));
        EXPECT_EQ(line, model[skip]) << "line " << skip;
      } else {
        EXPECT_FALSE(reader.ReadLine(line, 1 << 20));
      }
    }
    MemorySource source(bytes, chunk);
    LineReader reader(source, buffer);
    EXPECT_EQ(reader.SkipLines(model.size() + 5), model.size());
  }
}

}  // namespace
