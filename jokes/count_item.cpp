// The item rules for the count line. Only the first few characters of the
// item are kept; what follows them is read through with SkipToAny, looking
// only for the characters that can end the item.
#include "jokes/count_item.h"

#include <algorithm>

namespace {

constexpr int kEnd = LineReader::kEnd;
constexpr ByteSet kNotSpace = ByteSet::AllBut(" ");
constexpr ByteSet kQuote = ByteSet::Of("\"");
constexpr ByteSet kRawEnd = ByteSet::Of(",\r");  // a comma, or a line end
constexpr ByteSet kQuoteOrRawEnd = ByteSet::Of("\",\r");

}  // namespace

std::optional<std::string> ReadCountItem(LineReader& in, std::size_t keep) {
  int unused = 0;
  if (in.SkipToAny(kNotSpace, unused) == kEnd) return std::nullopt;

  std::string item;
  auto add = [&](int c) {
    if (item.size() < keep) item.push_back(static_cast<char>(c));
  };

  if (in.Peek() == '"') {
    in.Get();
    for (;;) {
      if (item.size() == keep) in.SkipToAny(kQuote, unused);
      int c = in.Get();
      if (c == kEnd || c == '"') break;
      add(c);
    }
    return item;
  }

  // The raw item: up to a comma or the line's end, by the line rules.
  enum class Mode { Leading, Plain, Quoted, QuoteClosed } mode = Mode::Leading;
  int last = kEnd;                 // the last character read, for the CR behind a LF
  std::uint64_t plain_length = 0;  // characters of the plain item so far
  std::size_t cut_length = 0;      // kept characters up to its last non-space
  for (;;) {
    // Past the kept characters, only the item's end and its last non-space matter.
    if (mode == Mode::QuoteClosed || (mode == Mode::Plain && cut_length == keep)) {
      in.SkipToAny(kRawEnd, last);
    } else if (mode == Mode::Plain && plain_length >= keep) {
      in.SkipToAny(kNotSpace, last);  // spaces here could only be cut off
    } else if (mode == Mode::Quoted && item.size() == keep) {
      in.SkipToAny(kQuoteOrRawEnd, last);
    }
    int c = in.Get();
    if (c == kEnd || c == ',') break;
    bool after_lf = last == '\n';
    last = c;
    if (c == '\r') {
      if (!after_lf) break;  // the line's end
      continue;              // a carriage return behind a line feed is left out, as is the LF
    }
    if (c == '\n') continue;
    switch (mode) {
      case Mode::Leading:
        if (c == ' ' || c == '\t') break;
        if (c == '"') {
          mode = Mode::Quoted;
          break;
        }
        mode = Mode::Plain;
        [[fallthrough]];
      case Mode::Plain:
        add(c);
        ++plain_length;
        if (c != ' ')
          cut_length = static_cast<std::size_t>(std::min<std::uint64_t>(plain_length, keep));
        break;
      case Mode::Quoted:
        if (c == '"') {
          mode = Mode::QuoteClosed;
        } else {
          add(c);
        }
        break;
      case Mode::QuoteClosed:
        break;
    }
  }
  if (mode == Mode::Plain) item.resize(cut_length);
  return item;
}
