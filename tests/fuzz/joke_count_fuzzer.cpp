// Fuzzes the joke file reader: the line rules, the count item and the number rule.
// Invariants: no crash, no undefined behaviour, no hang; the count is a 16-bit
// value or one of the two failures; reading never depends on where the reads
// and the buffer happen to break the bytes, nor on the way of scanning; kept
// lines never pass their limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jokes/byte_source.h"
#include "jokes/count_item.h"
#include "jokes/joke_line.h"
#include "jokes/line_reader.h"
#include "jokes/line_scan.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr long kPastEnd = -100000, kOverflow = -200000;  // outside any count

// The count, or kPastEnd ("Input past end of file") or kOverflow ("Overflow").
long CountOf(std::string_view bytes, std::size_t chunk, std::size_t buffer) {
  MemorySource source(bytes, chunk);
  LineReader reader(source, buffer);
  std::optional<std::string> first_four = ReadCountItem(reader);
  if (!first_four) return kPastEnd;
  Check(first_four->size() <= kCountCharacters);

  // The first four characters are those of the whole item.
  MemorySource again(bytes, chunk);
  LineReader whole_reader(again, buffer);
  std::optional<std::string> whole = ReadCountItem(whole_reader, SIZE_MAX);
  Check(whole && whole->substr(0, kCountCharacters) == *first_four);

  std::optional<std::int16_t> count = NumberValue(*first_four);
  return count ? *count : kOverflow;
}

std::vector<std::string> Lines(std::string_view bytes, std::size_t chunk, std::size_t buffer) {
  MemorySource source(bytes, chunk);
  LineReader reader(source, buffer);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line, kJokeLineCharacters)) {
    Check(line.size() <= kJokeLineCharacters);
    Check(line.find('\0') == std::string::npos);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t chunk = size % 7 + 1, buffer = size % 5 + 1;

  long count = CountOf(bytes, SIZE_MAX, LineReader::kBufferSize);
  Check(count == kPastEnd || count == kOverflow || (count >= -32768 && count <= 32767));
  Check(CountOf(bytes, chunk, buffer) == count);

  // Every way of scanning the processor has reads the lines that the
  // portable one does, which counts nothing in bulk, wherever the reads and
  // the buffer break them; and skipping lines, in bulk where a way can, lands
  // where reading them one by one does.
  static const std::vector<LineScan> scans = AvailableLineScans();
  UseLineScan(LineScan::Portable);
  const std::vector<std::string> lines = Lines(bytes, SIZE_MAX, LineReader::kBufferSize);
  Check(lines.size() <= size);
  for (LineScan scan : scans) {
    UseLineScan(scan);
    Check(Lines(bytes, chunk, buffer) == lines);
    for (std::size_t skip :
         {lines.size() / 2, lines.size() > 0 ? lines.size() - 1 : 0, lines.size()}) {
      MemorySource source(bytes, size % 3 == 0 ? SIZE_MAX : chunk * 97);
      LineReader reader(source, size % 2 == 0 ? LineReader::kBufferSize : buffer * 61);
      Check(reader.SkipLines(skip) == skip);
      std::string line;
      bool more = reader.ReadLine(line, kJokeLineCharacters);
      Check(more == (skip < lines.size()));
      if (more) Check(line == lines[skip]);
    }
  }
  UseLineScan(LineScan::Best);

  // The number rule on any text, not only four characters.
  (void)NumberValue(bytes);
  return 0;
}
