// The item rules for the count line.
#include "jokes/count_item.h"

#include <algorithm>

std::optional<std::string> ReadCountItem(LineReader& in, std::size_t keep) {
  constexpr int kEnd = LineReader::kEnd;
  while (in.Peek() == ' ') in.Get();
  if (in.Peek() == kEnd) return std::nullopt;

  std::string item;
  auto add = [&](int c) {
    if (item.size() < keep) item.push_back(static_cast<char>(c));
  };

  if (in.Peek() == '"') {
    in.Get();
    for (int c = in.Get(); c != kEnd && c != '"'; c = in.Get()) add(c);
    return item;
  }

  // The raw item: up to a comma or the line's end, by the line rules.
  enum class Mode { kLeading, kPlain, kQuoted, kQuoteClosed } mode = Mode::kLeading;
  bool after_lf = false;
  std::uint64_t plain_length = 0;  // characters of the plain item so far
  std::size_t cut_length = 0;      // kept characters up to its last non-space
  for (int c = in.Get(); c != kEnd && c != ','; c = in.Get()) {
    if (c == '\n') {
      after_lf = true;
      continue;
    }
    if (c == '\r') {
      if (!after_lf) break;  // the line's end
      after_lf = false;      // a carriage return behind a line feed is left out too
      continue;
    }
    after_lf = false;
    switch (mode) {
      case Mode::kLeading:
        if (c == ' ' || c == '\t') break;
        if (c == '"') {
          mode = Mode::kQuoted;
          break;
        }
        mode = Mode::kPlain;
        [[fallthrough]];
      case Mode::kPlain:
        add(c);
        ++plain_length;
        if (c != ' ') cut_length = static_cast<std::size_t>(std::min<std::uint64_t>(plain_length, keep));
        break;
      case Mode::kQuoted:
        if (c == '"') {
          mode = Mode::kQuoteClosed;
        } else {
          add(c);
        }
        break;
      case Mode::kQuoteClosed:
        break;
    }
  }
  if (mode == Mode::kPlain) item.resize(cut_length);
  return item;
}
