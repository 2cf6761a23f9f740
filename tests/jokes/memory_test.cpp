// Memory stays bounded whatever the file holds: lines and items of tens of
// megabytes are read through with only a few megabytes resident.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "jokes/count_item.h"
#include "jokes/joke_file.h"
#include "jokes/joke_selection.h"
#include "jokes/line_reader.h"
#include "tests/support/process_info.h"
#include "tests/support/scratch_dir_fixture.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kBigSize = 64 * kMegabyte;
constexpr long kAllowedGrowthKb = 4 * 1024;
constexpr StepAddress kAt{0x0007, 0x0001};

// Writes head, then `size` bytes of `fill`, then tail, a megabyte at a time.
void WriteBigFile(const std::string& head, char fill, std::size_t size, const std::string& tail) {
  std::ofstream out("BLONDES.fil", std::ios::binary);
  out << head;
  const std::string block(kMegabyte, fill);
  for (std::size_t done = 0; done < size; done += block.size()) out << block;
  out << tail;
  ASSERT_TRUE(out.good());
}

// How far the peak resident size rises above the resident size while `work`
// runs. The peak is reset first where the kernel allows it; elsewhere the
// process's peak so far stands in, which can only hide growth, never invent it.
long PeakGrowthKb(const std::function<void()>& work) {
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  long before = test_support::StatusValue(::getpid(), "VmRSS").value_or(-1);
  work();
  long peak = test_support::StatusValue(::getpid(), "VmHWM").value_or(-1);
  if (before < 0 || peak < 0) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    peak = usage.ru_maxrss;
  }
  return peak - before;
}

std::string CountOfFile() {
  FileSource file = OpenForReading("BLONDES.fil", kAt, kAt);
  LineReader reader(file);
  std::optional<std::string> first_four = ReadCountItem(reader);
  if (!first_four) return "past end";
  std::optional<std::int16_t> count = NumberValue(*first_four);
  return count ? std::to_string(*count) : "overflow";
}

using MemoryTest = test_support::ScratchDirTest;

TEST_F(MemoryTest, AHugeCountLineIsReadThroughInBoundedMemory) {
  struct Case {
    const char* what;
    std::string head;
    char fill;
    std::string tail;
    std::string count;
  };
  const Case cases[] = {
      {"a plain item", "25", 'x', "\r\n", "25"},
      {"an unclosed quote to the end", "\"7", ',', "\r\n", "7"},
      {"nothing but spaces", "", ' ', "", "past end"},
  };
  for (const auto& c : cases) {
    WriteBigFile(c.head, c.fill, kBigSize, c.tail);
    std::string count;
    EXPECT_LT(PeakGrowthKb([&] { count = CountOfFile(); }), kAllowedGrowthKb) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
  }
}

TEST_F(MemoryTest, AHugeJokeLineIsReadThroughKeepingOnlyWhatIsUsed) {
  WriteBigFile("1\r\n a", 'q', kBigSize, "\r\n second joke line\r\n");
  std::optional<std::string> chosen, after;
  long growth = PeakGrowthKb([&] {
    FileSource file = OpenForReading("BLONDES.fil", kAt, kAt);
    LineReader reader(file);
    chosen = ReadChosenLine(reader, 2);
    after = ReadChosenLine(reader, 1);
  });
  EXPECT_LT(growth, kAllowedGrowthKb);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, " a" + std::string(139, 'q'));
  EXPECT_EQ(after, " second joke line");
}

}  // namespace
