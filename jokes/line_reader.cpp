// The line rules over a buffer. The bytes that matter (carriage return,
// Ctrl-Z, NUL) are rare, so they are searched for rather than met one byte at
// a time: memchr for single lines, and for lines read through in bulk the
// block scan of line_scan.cpp.
#include "jokes/line_reader.h"

#include <algorithm>
#include <cstring>

#include "jokes/line_scan.h"

namespace {

constexpr char kCtrlZ = 26;

const char* Find(const char* from, const char* to, char c) {
  return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

// The first carriage return in [from, to), or `to`.
const char* FindCr(const char* from, const char* to) {
  const char* hit = Find(from, to, '\r');
  return hit ? hit : to;
}

// Whether the last character of [from, to), NULs not counted, is a line feed;
// `before` answers for a stretch that holds nothing but NULs.
bool EndsWithLf(const char* from, const char* to, bool before) {
  while (to != from) {
    --to;
    if (*to != 0) return *to == '\n';
  }
  return before;
}

// Appends the characters of [from, to), NULs dropped, until `text` holds `keep`.
void Keep(std::string& text, std::size_t keep, const char* from, const char* to) {
  while (from != to && text.size() < keep) {
    const char* nul = Find(from, to, 0);
    const char* stop = nul ? nul : to;
    std::size_t n = std::min(static_cast<std::size_t>(stop - from), keep - text.size());
    text.append(from, n);
    from = nul ? nul + 1 : to;
  }
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t buffer_size)
    : source_(source),
      buffer_(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(buffer_size, 1))),
      buffer_size_(std::max<std::size_t>(buffer_size, 1)) {}

bool LineReader::Fill() {
  if (source_done_) return false;
  std::size_t n = source_.Read({buffer_.get(), buffer_size_});
  if (n == 0) {
    source_done_ = true;
    return false;
  }
  next_ = buffer_.get();
  end_ = next_ + n;
  if (const char* z = Find(next_, end_, kCtrlZ)) {
    end_ = z;  // the file ends here; the source is never read again
    source_done_ = true;
  }
  return next_ != end_;
}

bool LineReader::SkipNuls() {
  for (;;) {
    while (next_ != end_ && *next_ == 0) ++next_;
    if (next_ != end_) return true;
    if (!Fill()) return false;
  }
}

void LineReader::SettleLineEnd() {
  if (!pending_lf_) return;
  pending_lf_ = false;
  if (SkipNuls() && *next_ == '\n') ++next_;
}

int LineReader::PeekSlow() {
  SettleLineEnd();
  return SkipNuls() ? static_cast<unsigned char>(*next_) : kEnd;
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
    if (p != end_) return static_cast<unsigned char>(*p);
  }
}

bool LineReader::ReadLine(std::string& text, std::size_t keep) {
  text.clear();
  return ReadLineInto(&text, keep);
}

std::size_t LineReader::SkipLines(std::size_t count) {
  std::size_t left = count;
  while (left > 0) {
    // Runs of common lines go the fast way; whatever stops a run (a NUL, a
    // line feed before a carriage return, the buffer's end) is one line read
    // by the general rules.
    const char* from = next_;
    bool pending = pending_lf_;
    if (pending && from != end_ && *from == '\n') ++from, pending = false;
    if (pending && from != end_ && *from != 0) pending = false;
    if (!pending && from != end_ && *from != 0) {
      next_ = SkipCommonLines(from, end_, left, pending);
      pending_lf_ = pending;
      if (left == 0) break;
    }
    if (!ReadLineInto(nullptr, 0)) break;
    --left;
  }
  return count - left;
}

bool LineReader::ReadLineInto(std::string* text, std::size_t keep) {
  SettleLineEnd();
  if (!SkipNuls()) return false;
  bool after_lf = false;  // the line's last character so far is a line feed
  for (;;) {
    if (next_ == end_ && !Fill()) return true;  // the end of the file ends the line
    const char* from = next_;
    const char* stop = FindCr(from, end_);
    const char* cr = stop != end_ ? stop : nullptr;
    after_lf = EndsWithLf(from, stop, after_lf);
    if (cr && !after_lf) {
      if (text) Keep(*text, keep, from, cr);
      next_ = cr + 1;
      pending_lf_ = true;
      return true;
    }
    // No line end in this stretch: either the buffer ran out, or the carriage
    // return follows a line feed and is text.
    const char* to = cr ? cr + 1 : end_;
    if (text) Keep(*text, keep, from, to);
    if (cr) after_lf = false;
    next_ = to;
  }
}
