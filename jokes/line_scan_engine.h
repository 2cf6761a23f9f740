// The scan, written once for every way of scanning: the rules' steps run on
// the control bytes of each 64-byte block, and, where a way can, stretches
// passed in bulk. Only line_scan*.cpp include this.
//
// A way supplies
// - Controls(p): bit i set for each control byte (below 32) among the 64 at p;
// - NulRun(p, end): a place in [p, end] with nothing but NULs from p up to
//   it, as far on as it cheaply goes (in blocks of 64);
// - kBulk, and when it is true Bulk(p, len, plain): the carriage returns in
//   [p, p + len) (len a multiple of kBulkStep, at most kBulkBytes), with
//   `plain` cleared unless the stretch is plain.
//
// A stretch is plain when it holds no Ctrl-Z and no control byte stands right
// behind a line feed (the byte before the stretch counting too). Read from
// any state but LineState::AfterLf, every carriage return in a plain stretch
// ends a line: by Step, a carriage return is text only when the last byte
// before it, NULs passed over, is a line feed that is text; here neither a
// carriage return nor a NUL follows a line feed, and the state at the start
// says that no such line feed stands before it. So its line ends are its
// carriage returns, and it holds no end of the file. A way may take a plain
// stretch for one that is not, which only sends it to the rules' steps; it
// never takes one that is not for plain.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "jokes/line_scan.h"

#define JESTPANE_INLINE __attribute__((always_inline)) inline

namespace line_scan {

JESTPANE_INLINE std::uint64_t Below(std::size_t n) { return n >= 64 ? ~0ull : (1ull << n) - 1; }

// What the scans take from Step, checked for every byte.
constexpr LineState kStates[] = {LineState::Start, LineState::Pending, LineState::Text,
                                 LineState::AfterLf};

// A byte from 32 on is text and leaves the state Text, from any state: so a
// scan need run Step only on the control bytes, and tell it of a run of the
// others by the last of them.
constexpr bool OtherBytesAreText() {
  for (int b = 32; b < 256; ++b) {
    for (LineState state : kStates) {
      if (Step(state, static_cast<char>(b)) != ByteIs::Text || state != LineState::Text)
        return false;
    }
  }
  return true;
}
static_assert(OtherBytesAreText());

// A byte other than a line feed, a NUL or a Ctrl-Z does the same from any
// state but AfterLf: so behind a plain stretch, which holds no Ctrl-Z, Step
// may start at the last of its bytes that is neither a line feed nor a NUL
// from any such state (StateBehindPlain).
constexpr bool SameFromAllButAfterLf() {
  for (int b = 0; b < 256; ++b) {
    if (b == '\n' || b == 0 || b == kCtrlZ) continue;
    LineState first = LineState::Start;
    ByteIs what = Step(first, static_cast<char>(b));
    for (LineState state : {LineState::Pending, LineState::Text}) {
      if (Step(state, static_cast<char>(b)) != what || state != first) return false;
    }
  }
  return true;
}
static_assert(SameFromAllButAfterLf());

// Where the rules stand behind a plain stretch [from, end) entered in
// `entry`: Step run over its last bytes, from the last that is neither a line
// feed nor a NUL. Step may start on that byte from any state but AfterLf
// (above); and in a plain stretch the state before it is AfterLf only when
// it stands right behind a line feed, so is no control byte, and then it
// does the same from every state.
JESTPANE_INLINE LineState StateBehindPlain(const char* from, const char* end, LineState entry) {
  const char* last = end;
  while (last != from && (last[-1] == '\n' || last[-1] == 0)) --last;
  LineState state = entry;
  if (last != from) {
    state = LineState::Start;
    from = last - 1;
  }
  for (const char* p = from; p != end; ++p) Step(state, *p);
  return state;
}

template <class Way>
struct Engine {
  // Bulk counting pays only while many lines are still to go; near the goal
  // the rules' steps find it.
  static constexpr std::size_t kBulkMinLines = 32;

  // The rules' steps over [p, end), on every control byte; the bytes between
  // are text, which Step is told of by the last of them. Stops behind the
  // line end that brings `left` to 0, or at a Ctrl-Z. With `text`, the
  // line's characters are appended to it while it holds fewer than `keep`.
  JESTPANE_INLINE static ScanStop Walk(const char* p, const char* end, LineState& state,
                                       std::size_t& left, std::string* text, std::size_t keep) {
    auto kept = [&](const char* from, std::size_t n) {
      if (text && text->size() < keep) text->append(from, std::min(n, keep - text->size()));
    };
    while (p < end) {
      std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(end - p), 64);
      std::uint64_t controls = Way::Controls(p) & Below(n);
      if (controls == ~0ull) {  // perhaps a run of NULs, which change nothing
        const char* past = Way::NulRun(p, end);
        if (past != p) {
          p = past;
          continue;
        }
      }
      std::size_t next = 0;  // the first byte of the block that Step has not been told of
      for (; controls != 0; controls &= controls - 1) {
        std::size_t i = static_cast<std::size_t>(std::countr_zero(controls));
        if (i > next) {
          Step(state, p[i - 1]);
          kept(p + next, i - next);
        }
        next = i + 1;
        switch (Step(state, p[i])) {
          case ByteIs::Text:
            kept(p + i, 1);
            break;
          case ByteIs::Dropped:
            break;
          case ByteIs::LineEnd:
            if (--left == 0) return {ScanStop::Why::LineEnd, p + i + 1};
            break;
          case ByteIs::FileEnd:
            return {ScanStop::Why::CtrlZ, p + i};
        }
      }
      if (n > next) {
        Step(state, p[n - 1]);
        kept(p + next, n - next);
      }
      p += n;
    }
    return {ScanStop::Why::More, end};
  }

  JESTPANE_INLINE static ScanStop Skip(const char* p, const char* end, LineState& state,
                                       std::size_t& left) {
    if constexpr (Way::kBulk) {
      while (left > kBulkMinLines && state != LineState::AfterLf &&
             static_cast<std::size_t>(end - p) >= Way::kBulkStep) {
        std::size_t len = std::min<std::size_t>(
            Way::kBulkBytes, static_cast<std::size_t>(end - p) / Way::kBulkStep * Way::kBulkStep);
        bool plain = true;
        std::size_t ends = Way::Bulk(p, len, plain);
        if (plain && ends < left) {
          left -= ends;
          state = StateBehindPlain(p, p + len, state);
          p += len;
          continue;
        }
        // Something that is not plain, or the goal, lies in this stretch.
        ScanStop stop = Walk(p, p + len, state, left, nullptr, 0);
        if (stop.why != ScanStop::Why::More) return stop;
        p += len;
      }
    }
    return Walk(p, end, state, left, nullptr, 0);
  }

  JESTPANE_INLINE static ScanStop Text(const char* p, const char* end, LineState& state,
                                       std::string& text, std::size_t keep) {
    std::size_t one = 1;
    return Walk(p, end, state, one, &text, keep);
  }

  JESTPANE_INLINE static const char* Nuls(const char* p, const char* end) {
    p = Way::NulRun(p, end);
    while (p != end && *p == 0) ++p;
    return p;
  }
};

}  // namespace line_scan
