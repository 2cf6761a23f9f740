// The line rules, under every placement of buffer and read boundaries.
#include "jokes/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "each_scan.h"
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

using jokes_test::EachScan;
using jokes_test::ScanName;

INSTANTIATE_TEST_SUITE_P(Scans, EachScan, ::testing::ValuesIn(AvailableLineScans()), ScanName);

TEST_P(EachScan, LineRulesHoldWhereverReadsAndBuffersBreak) {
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

// Checks reading and skipping on `bytes` against the plain model: every line
// read one by one, and skips of many sizes followed by one line read.
void AgreesWithModel(const std::string& bytes, std::size_t chunk, std::size_t buffer,
                     std::mt19937& random) {
  const std::vector<std::string> model = ModelLines(bytes);
  ASSERT_EQ(AllLines(bytes, chunk, buffer, 1 << 20), model);
  std::vector<std::size_t> skips = {0, model.size() / 3, model.size() / 2, model.size()};
  for (int k = 0; k < 4 && !model.empty(); ++k) skips.push_back(random() % model.size());
  for (std::size_t skip : skips) {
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
  // Skipping in two steps lands where skipping in one does.
  if (model.size() > 2) {
    std::size_t first = random() % model.size();
    MemorySource source(bytes, chunk);
    LineReader reader(source, buffer);
    ASSERT_EQ(reader.SkipLines(first), first);
    ASSERT_EQ(reader.SkipLines(model.size() - 1 - first), model.size() - 1 - first);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line, 1 << 20));
    EXPECT_EQ(line, model.back());
  }
  MemorySource source(bytes, chunk);
  LineReader reader(source, buffer);
  EXPECT_EQ(reader.SkipLines(model.size() + 5), model.size());
}

std::size_t ChunkFor(int round, std::mt19937& random) {
  return round % 3 == 0 ? 1 << 20 : 1 + random() % 5000;
}
std::size_t BufferFor(int round, std::mt19937& random) {
  return round % 4 == 0 ? LineReader::kBufferSize : 64 + random() % 4000;
}

// Short generated files in which every kind of odd byte stands often.
TEST_P(EachScan, SkippingManyLinesAgreesWithThePlainRules) {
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
    std::size_t chunk = ChunkFor(round, random), buffer = BufferFor(round, random);
    SCOPED_TRACE("round " + std::to_string(round) + " chunk " + std::to_string(chunk) + " buffer " +
                 std::to_string(buffer));
    AgreesWithModel(bytes, chunk, buffer, random);
  }
}

// Long files of ordinary joke lines, so that long stretches are counted in
// bulk, with an odd byte or a run of NULs only here and there: every kind of
// interruption then falls somewhere in a bulk stretch, at its edges, and at
// the edges of the buffer.
TEST_P(EachScan, BulkCountingAgreesWithThePlainRules) {
  std::mt19937 random(20261223);
  // Interruptions: the odd bytes, and ordinary shapes that the bulk count
  // takes for odd ones (a control byte behind a 'z', ':', '*', 'J' ...).
  const std::string odd[] = {"\n",
                             "\r",
                             "\n\r",
                             "\0",
                             "\r\0\n"s,
                             "\n\0\r"s,
                             "\x1a",
                             "\r\n\r\n",
                             "\n\n\r",
                             "z\r\n",
                             ":\t",
                             "*\x0f",
                             std::string(3000, '\0'),
                             std::string(70000, '\0')};
  for (int round = 0; round < 60; ++round) {
    std::string bytes = "32E3\r\n";
    std::size_t size = 1000 + random() % 300000;
    int rarity = 1 + static_cast<int>(random() % 400);  // one in this many lines is interrupted
    while (bytes.size() < size) {
      std::size_t length = 60 + random() % 90;
      std::string line(length, ' ');
      for (std::size_t i = 1; i < length; i += 1 + random() % 7) {
        line[i] = static_cast<char>('a' + random() % 26);
      }
      line.back() = '|';
      bytes += line;
      if (random() % rarity == 0) {
        const std::string& what = odd[random() % std::size(odd)];
        if (what == "\x1a" && random() % 4 != 0) continue;  // a Ctrl-Z cuts the rest short
        bytes.insert(bytes.size() - random() % std::min<std::size_t>(length, 5), what);
      }
      bytes += "\r\n";
    }
    std::size_t chunk = ChunkFor(round, random), buffer = BufferFor(round, random);
    SCOPED_TRACE("round " + std::to_string(round) + " chunk " + std::to_string(chunk) + " buffer " +
                 std::to_string(buffer) + " rarity " + std::to_string(rarity));
    AgreesWithModel(bytes, chunk, buffer, random);
  }
}

// Where a stretch counted in bulk ends depends on where the buffer starts:
// shifting the lines by every amount up to a few hundred bytes puts that end
// on every byte of a line end, among them the carriage return of a blank
// line's neighbour and the bare carriage return that ends the file.
TEST_P(EachScan, BulkStretchesMayEndAnywhere) {
  std::string lines;
  for (int n = 0; n < 400; ++n) {
    lines += " " + std::string(140, static_cast<char>('a' + n % 26)) + "|\r\n";
    if (n % 7 == 3) lines += "\r\n";  // a blank line
  }
  lines.pop_back();  // the last line ends with a bare carriage return
  for (std::size_t shift = 0; shift < 300; ++shift) {
    const std::string bytes = std::string(shift, 'x') + "\r\n" + lines;
    const std::vector<std::string> model = ModelLines(bytes);
    SCOPED_TRACE("shift " + std::to_string(shift));
    MemorySource all(bytes);
    LineReader counter(all);
    ASSERT_EQ(counter.SkipLines(model.size() + 1), model.size());
    MemorySource source(bytes);
    LineReader reader(source);
    ASSERT_EQ(reader.SkipLines(model.size() - 1), model.size() - 1);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line, 1000));
    EXPECT_EQ(line, model.back());
    EXPECT_FALSE(reader.ReadLine(line, 1000));
  }
}

}  // namespace
