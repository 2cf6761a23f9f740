// The line rules over a buffer. Lines are read by the scan of line_scan.cpp,
// which carries where the rules stand from one buffer to the next; a Ctrl-Z
// is met where the reading gets to it, and the source is never read behind it.
#include "jokes/line_reader.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uintptr_t kAlign = 64;

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t buffer_size)
    : source_(source), buffer_size_(std::max<std::size_t>(buffer_size, 1)) {
  // The buffer starts on a cache line, so that the scan's reads of it split
  // none, with at least one byte in front of it.
  storage_ = std::make_unique_for_overwrite<char[]>(kAlign + buffer_size_ + kScanPadding);
  buffer_ = storage_.get() + (kAlign - reinterpret_cast<std::uintptr_t>(storage_.get()) % kAlign);
  // The byte before the buffer is read by the scan, the padding behind it
  // only ever masked off; both are given values once, so that no read of
  // them sees memory never written.
  buffer_[-1] = ' ';
  std::fill_n(buffer_ + buffer_size_, kScanPadding, 0);
  next_ = end_ = buffer_;
}

bool LineReader::Fill() {
  if (source_done_) return false;
  std::size_t n = source_.Read({buffer_, buffer_size_});
  if (n == 0) {
    source_done_ = true;
    return false;
  }
  next_ = buffer_;
  end_ = buffer_ + n;
  return true;
}

void LineReader::EndAt(const char* ctrl_z) {
  next_ = end_ = ctrl_z;  // the file ends here; the source is never read again
  source_done_ = true;
}

bool LineReader::SkipNuls() {
  for (;;) {
    next_ = SkipNulBytes(next_, end_);
    if (next_ != end_) return true;
    if (!Fill()) return false;
  }
}

void LineReader::SettleLineEnd() {
  if (!pending_lf_) return;
  pending_lf_ = false;
  LineState state = LineState::Pending;
  if (SkipNuls() && Step(state, *next_) == ByteIs::Dropped) ++next_;  // the line end's line feed
}

int LineReader::PeekSlow() {
  SettleLineEnd();
  if (!SkipNuls()) return kEnd;
  if (*next_ == kCtrlZ) {
    EndAt(next_);
    return kEnd;
  }
  return static_cast<unsigned char>(*next_);
}

int LineReader::SkipToAny(const ByteSet& stops, int& last) {
  SettleLineEnd();
  for (;;) {
    if (next_ == end_ && !Fill()) return kEnd;
    const bool* stop = stops.table();
    const char* p = next_;
    while (p != end_ && !stop[static_cast<unsigned char>(*p)]) ++p;
    for (const char* q = p; q != next_;) {
      if (*--q != 0) {
        last = static_cast<unsigned char>(*q);
        break;
      }
    }
    next_ = p;
    if (p == end_) continue;
    if (*p == kCtrlZ) {
      EndAt(p);
      return kEnd;
    }
    return static_cast<unsigned char>(*p);
  }
}

// Lines always start afresh: behind a line end, or where the characters read
// one by one left off.
LineState LineReader::TakeState() {
  LineState state = pending_lf_ ? LineState::Pending : LineState::Start;
  pending_lf_ = false;
  return state;
}

bool LineReader::ReadLine(std::string& text, std::size_t keep) {
  text.clear();
  LineState state = TakeState();
  for (;;) {
    if (next_ == end_ && !Fill()) return LineBegun(state);
    ScanStop stop = ScanLineText(next_, end_, state, text, keep);
    next_ = stop.at;
    if (stop.why == ScanStop::Why::LineEnd) {
      pending_lf_ = true;
      return true;
    }
    if (stop.why == ScanStop::Why::CtrlZ) {
      EndAt(stop.at);
      return LineBegun(state);
    }
  }
}

std::size_t LineReader::SkipLines(std::size_t count) {
  if (count == 0) return 0;
  LineState state = TakeState();
  std::size_t left = count;
  for (;;) {
    if (next_ == end_ && !Fill()) break;
    ScanStop stop = SkipLineEnds(next_, end_, state, left);
    next_ = stop.at;
    if (stop.why == ScanStop::Why::LineEnd) {
      pending_lf_ = true;
      return count;
    }
    if (stop.why == ScanStop::Why::CtrlZ) {
      EndAt(stop.at);
      break;
    }
  }
  // The end of the file ends the last line.
  if (LineBegun(state)) --left;
  return count - left;
}
