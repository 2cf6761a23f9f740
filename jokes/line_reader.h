// The joke file read by its line rules (jokes/line_rules.h), through a buffer.
//
// Lines may be of any length: only the characters a caller asks to keep are
// kept, so memory stays bounded by the buffer whatever the file holds.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "jokes/byte_source.h"
#include "jokes/line_scan.h"

// A set of byte values, built at compile time. NUL is never in it, and
// Ctrl-Z always is: it ends the file.
class ByteSet {
 public:
  static constexpr ByteSet Of(std::string_view bytes) { return ByteSet(bytes, false); }
  static constexpr ByteSet AllBut(std::string_view bytes) { return ByteSet(bytes, true); }
  constexpr bool Has(unsigned char c) const { return in_[c]; }
  constexpr const bool* table() const { return in_.data(); }

 private:
  constexpr ByteSet(std::string_view bytes, bool invert) : in_{} {
    for (auto& b : in_) b = invert;
    for (char c : bytes) in_[static_cast<unsigned char>(c)] = !invert;
    in_[0] = false;
    in_[26] = true;
  }
  std::array<bool, 256> in_;
};

class LineReader {
 public:
  static constexpr int kEnd = -1;
  static constexpr std::size_t kBufferSize = 64 * 1024;

  explicit LineReader(ByteSource& source, std::size_t buffer_size = kBufferSize);

  // Reads the next line and keeps its first `keep` characters in `text`; the
  // rest of the line is read through and dropped. False when nothing is left.
  bool ReadLine(std::string& text, std::size_t keep);

  // Reads through the next `count` lines and returns how many there were
  // (fewer only when the file ended first).
  std::size_t SkipLines(std::size_t count);

  // The next character (0..255) or kEnd, for readers of items that apply line
  // rules of their own. NULs are already dropped and Ctrl-Z ends the file.
  int Peek() {
    if (!pending_lf_ && next_ != end_ && *next_ != 0 && *next_ != 26) {
      return static_cast<unsigned char>(*next_);
    }
    return PeekSlow();
  }
  int Get() {
    int c = Peek();
    if (c != kEnd) ++next_;
    return c;
  }

  // Reads through the characters before the next one in `stops`, which is
  // left to be read next, and returns it, or kEnd. `last` becomes the last
  // character passed over (it stays as it was when none was).
  int SkipToAny(const ByteSet& stops, int& last);

 private:
  int PeekSlow();
  bool Fill();
  void EndAt(const char* ctrl_z);
  bool SkipNuls();
  void SettleLineEnd();
  LineState TakeState();

  ByteSource& source_;
  // One byte before the bytes read (the scan looks at the byte before where it
  // starts) and the scan's padding behind them.
  std::unique_ptr<char[]> storage_;
  char* buffer_;
  std::size_t buffer_size_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool source_done_ = false;  // the source is at its end, or a Ctrl-Z was met
  bool pending_lf_ = false;   // the last line ended at a CR: a LF next is part of it
};
