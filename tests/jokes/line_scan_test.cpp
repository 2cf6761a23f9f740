// The scan over one buffer: where it stops, how many line ends it passed and
// where the rules stand there, against the rules run a byte at a time, with
// each way of scanning this processor can run.
#include "jokes/line_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "each_scan.h"

namespace {

using namespace std::string_literals;

// The rules a byte at a time: line ends counted up to `limit`, the state
// after the last byte taken, and where the count reached `limit` or a
// Ctrl-Z stopped it.
struct ModelStop {
  std::size_t ends = 0;
  LineState state = LineState::Start;
  std::size_t at = 0;
  bool ctrl_z = false;
};

ModelStop Model(std::string_view bytes, LineState state, std::size_t limit) {
  ModelStop m{0, state, bytes.size(), false};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\x1a') {
      m.at = i;
      m.ctrl_z = true;
      return m;
    }
    if (c == 0) continue;
    if (c == '\n') {
      m.state = m.state == LineState::Pending ? LineState::Start : LineState::AfterLf;
    } else if (c == '\r' && m.state != LineState::AfterLf) {
      m.state = LineState::Pending;
      if (++m.ends == limit) {
        m.at = i + 1;
        return m;
      }
    } else {
      m.state = LineState::Text;
    }
  }
  return m;
}

// Bytes in a buffer with the byte before and the padding behind that the scan reads.
class Buffer {
 public:
  explicit Buffer(std::string_view bytes) : storage_(1 + bytes.size() + kScanPadding, '\x7f') {
    std::memcpy(storage_.data() + 1, bytes.data(), bytes.size());
  }
  const char* begin() const { return storage_.data() + 1; }

 private:
  std::vector<char> storage_;
};

// Each way of scanning, under this file's own suite name.
using LineScanTest = jokes_test::EachScan;

INSTANTIATE_TEST_SUITE_P(Scans, LineScanTest, ::testing::ValuesIn(AvailableLineScans()),
                         jokes_test::ScanName);

// Joke lines of 60 to 150 bytes, with an odd thing here and there.
std::string JokeBytes(std::mt19937& random, std::size_t size, int rarity) {
  const std::string odd[] = {"\n",    "\r",       "\n\r",   "\0"s, "\r\0\n"s, "\n\0\r"s,
                             "\x1a"s, "\r\n\r\n", "\n\n\r", "z\r", ":\t"};
  std::string bytes;
  while (bytes.size() < size) {
    std::size_t length = 60 + random() % 90;
    std::string line = " " + std::string(length, static_cast<char>('a' + random() % 26)) + "|";
    if (rarity > 0 && random() % rarity == 0) {
      line.insert(1 + random() % length, odd[random() % std::size(odd)]);
    }
    bytes += line + "\r\n";
  }
  return bytes;
}

// Every place a bulk stretch can end (the multiples of its step from the
// start) and the bytes around them, and some places anywhere.
std::vector<std::size_t> Cuts(std::mt19937& random, std::size_t size) {
  std::vector<std::size_t> cuts;
  for (std::size_t c = 0; c <= size; c += 64) {
    for (std::size_t d : {0, 1, 2}) {
      if (c + d <= size) cuts.push_back(c + d);
      if (c >= d && d > 0) cuts.push_back(c - d);
    }
  }
  for (int k = 0; k < 50; ++k) cuts.push_back(random() % (size + 1));
  return cuts;
}

TEST_P(LineScanTest, PassesLineEndsAsTheRulesDoWhereverTheStretchEnds) {
  std::mt19937 random(11);
  for (int rarity : {0, 40, 3}) {
    const std::string bytes = JokeBytes(random, 40000, rarity);
    const Buffer buffer(bytes);
    for (LineState entry : {LineState::Start, LineState::Pending, LineState::AfterLf}) {
      for (std::size_t cut : Cuts(random, bytes.size())) {
        std::string_view part(bytes.data(), cut);
        for (std::size_t goal : {std::size_t{1}, std::size_t{33}, std::size_t{1} << 40}) {
          ModelStop want = Model(part, entry, goal);
          LineState state = entry;
          std::size_t left = goal;
          ScanStop stop = SkipLineEnds(buffer.begin(), buffer.begin() + cut, state, left);
          SCOPED_TRACE("rarity " + std::to_string(rarity) + " entry " +
                       std::to_string(static_cast<int>(entry)) + " cut " + std::to_string(cut) +
                       " goal " + std::to_string(goal));
          ASSERT_EQ(goal - left, want.ends);
          ASSERT_EQ(stop.at - buffer.begin(), static_cast<std::ptrdiff_t>(want.at));
          ASSERT_EQ(stop.why == ScanStop::Why::CtrlZ, want.ctrl_z);
          ASSERT_EQ(stop.why == ScanStop::Why::LineEnd, want.ends == goal);
          if (!want.ctrl_z) {
            ASSERT_EQ(state, want.state);
          }
        }
      }
    }
  }
}

// Each kind of ending put right before a place where a bulk stretch ends
// (8192 is a multiple of every way's step), then the scan stopped there.
TEST_P(LineScanTest, KnowsWhereTheRulesStandBehindAStretch) {
  const std::string tails[] = {"x\r",       "x\n",        "\r\n",       "x\n\n",    "|\r\n\r",
                               "a\r\r",     "\r\n\n",     "x\r\0\0"s,   "x\r\0\n"s, "ab\0\0"s,
                               "\r\n\0\0"s, "x\n\0\r\0"s, "\r\0\0\n\0"s};
  std::vector<std::string> stretches;
  for (const std::string& tail : tails) {
    std::string bytes;
    while (bytes.size() + 143 + tail.size() < 8192) bytes += " " + std::string(140, 'q') + "|\r\n";
    stretches.push_back(bytes + std::string(8192 - tail.size() - bytes.size(), 'w') + tail);
  }
  stretches.push_back(std::string(8192, '\0'));
  for (const std::string& bytes : stretches) {
    const std::string tail = bytes.substr(bytes.size() - 6);
    const Buffer buffer(bytes);
    for (LineState entry : {LineState::Start, LineState::Pending, LineState::Text}) {
      ModelStop want = Model(bytes, entry, std::size_t{1} << 40);
      LineState state = entry;
      std::size_t left = std::size_t{1} << 40;
      SkipLineEnds(buffer.begin(), buffer.begin() + bytes.size(), state, left);
      EXPECT_EQ((std::size_t{1} << 40) - left, want.ends) << ::testing::PrintToString(tail);
      EXPECT_EQ(state, want.state) << ::testing::PrintToString(tail);
    }
  }
}

TEST_P(LineScanTest, PassesRunsOfNulsWithoutChangingAnything) {
  std::string bytes = "ab\r" + std::string(100000, '\0') + "\ncd\r\n" + std::string(300, '\0');
  const Buffer buffer(bytes);
  LineState state = LineState::Start;
  std::size_t left = 3;
  ScanStop stop = SkipLineEnds(buffer.begin(), buffer.begin() + bytes.size(), state, left);
  EXPECT_EQ(stop.why, ScanStop::Why::More);
  EXPECT_EQ(left, 1u);  // the line feed behind the NULs belongs to the first line end
  EXPECT_EQ(state, LineState::Start);

  const char* end = buffer.begin() + bytes.size();
  EXPECT_EQ(SkipNulBytes(buffer.begin() + 3, end) - buffer.begin(), 100003);
  EXPECT_EQ(SkipNulBytes(buffer.begin() + 100009, end), end);
}

TEST_P(LineScanTest, KeepsTheTextOfTheLineItStandsIn) {
  const std::string bytes = "\n\0ab\n\rc\0"s + std::string(200, 'd') + "\r\nnext"s;
  const Buffer buffer(bytes);
  for (std::size_t keep : {0, 3, 6, 1000}) {
    std::string text;
    LineState state = LineState::Pending;  // the line feed in front still belongs to a line end
    const char* at = buffer.begin();
    ScanStop stop{ScanStop::Why::More, at};
    while (stop.why == ScanStop::Why::More) {
      if (text.size() >= keep) {
        std::size_t one = 1;
        stop = SkipLineEnds(stop.at, buffer.begin() + bytes.size(), state, one);
      } else {
        stop = ScanLineText(stop.at, buffer.begin() + bytes.size(), state, text, keep);
      }
    }
    EXPECT_EQ(stop.why, ScanStop::Why::LineEnd);
    EXPECT_EQ(stop.at - buffer.begin(), static_cast<std::ptrdiff_t>(bytes.size() - 5));
    EXPECT_EQ(text, ("ab\n\rc" + std::string(200, 'd')).substr(0, keep)) << "keep " << keep;
  }
}

}  // namespace
