// The line rules over 64-byte blocks, written once for every way of scanning:
// a way supplies the masks of one block, and may supply a bulk count of line
// ends over a long stretch. Only line_scan*.cpp include this.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "jokes/line_scan.h"

#define JESTPANE_INLINE __attribute__((always_inline)) inline

namespace line_scan {

// One bit per byte of a 64-byte block, bit i for byte i.
struct BlockMasks {
  std::uint64_t cr;   // carriage returns
  std::uint64_t lf;   // line feeds
  std::uint64_t nul;  // NULs
  std::uint64_t z;    // Ctrl-Z
};

constexpr char kCtrlZ = 26;

JESTPANE_INLINE std::uint64_t Below(std::size_t n) { return n >= 64 ? ~0ull : (1ull << n) - 1; }

// Where the rules stand behind [from, end), entered in `entry`, when the
// stretch held no Ctrl-Z and nothing that made a carriage return text, so
// that every carriage return in it ended a line. NULs change nothing, so the
// last two other bytes tell.
JESTPANE_INLINE LineState StateBehindPlain(const char* from, const char* end, LineState entry) {
  const char* last = end;
  while (last != from && last[-1] == 0) --last;
  if (last == from) return entry;
  if (last[-1] == '\r') return LineState::Pending;
  if (last[-1] != '\n') return LineState::Text;
  const char* before = last - 1;
  while (before != from && before[-1] == 0) --before;
  bool consumed = before == from ? entry == LineState::Pending : before[-1] == '\r';
  return consumed ? LineState::Start : LineState::AfterLf;
}

// One byte of the rules at a time, for the bytes that matter; the ordinary
// bytes between them only make the state LineState::Text.
JESTPANE_INLINE void OnLineFeed(LineState& state) {
  state = state == LineState::Pending ? LineState::Start : LineState::AfterLf;
}

// Blocks: `Way` gives Masks(p) for the 64 bytes at p, NulRun(p, end) (a place
// in [p, end] with nothing but NULs before it from p, as far on as it cheaply
// goes), and, when kBulk, Bulk(p, len, odd): the carriage returns in
// [p, p + len) (len a multiple of kBulkStep, at most kBulkBytes), with `odd`
// set unless every one of them ends a line (given a state other than LineState::AfterLf
// at p) and no Ctrl-Z stands in the stretch.
template <class Way>
struct Engine {
  // Bulk counting pays only while many lines are still to go; near the goal
  // the blocks find it.
  static constexpr std::size_t kBulkMinLines = 32;

  // The exact rules over one block that holds something unusual.
  JESTPANE_INLINE static bool Exact(const char* p, std::size_t n, const BlockMasks& m,
                                    LineState& state, std::size_t& left, ScanStop& stop) {
    std::uint64_t events = m.cr | m.lf | m.nul | m.z;
    std::size_t pos = 0;
    while (events) {
      std::size_t i = static_cast<std::size_t>(std::countr_zero(events));
      std::uint64_t bit = events & -events;
      events ^= bit;
      if (i > pos) state = LineState::Text;
      pos = i + 1;
      if (m.z & bit) {
        stop = {ScanStop::Why::CtrlZ, p + i};
        return true;
      }
      if (m.nul & bit) continue;
      if (m.lf & bit) {
        OnLineFeed(state);
        continue;
      }
      if (state == LineState::AfterLf) {
        state = LineState::Text;  // a carriage return behind a line feed is text
        continue;
      }
      state = LineState::Pending;
      if (--left == 0) {
        stop = {ScanStop::Why::LineEnd, p + i + 1};
        return true;
      }
    }
    if (n > pos) state = LineState::Text;
    return false;
  }

  JESTPANE_INLINE static ScanStop Blocks(const char* p, const char* end, LineState& state,
                                         std::size_t& left) {
    while (p < end) {
      std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(end - p), 64);
      std::uint64_t valid = Below(n);
      BlockMasks m = Way::Masks(p);
      m.cr &= valid;
      m.lf &= valid;
      m.nul &= valid;
      m.z &= valid;
      if (m.nul == valid) {  // NULs change nothing
        p = n == 64 ? Way::NulRun(p + 64, end) : end;
        continue;
      }
      // A plain block: no NUL, no Ctrl-Z, every line feed right behind a
      // carriage return (or behind the one the state is pending on), and no
      // line feed before it that would make a carriage return text.
      std::uint64_t carry = state == LineState::Pending ? 1 : 0;
      if ((m.nul | m.z) == 0 && state != LineState::AfterLf &&
          (m.lf & ~((m.cr << 1) | carry)) == 0) {
        std::size_t ends = static_cast<std::size_t>(std::popcount(m.cr));
        if (ends < left) {
          left -= ends;
          char last = p[n - 1];
          state = last == '\r'   ? LineState::Pending
                  : last == '\n' ? LineState::Start
                                 : LineState::Text;
          p += n;
          continue;
        }
        std::uint64_t cr = m.cr;
        for (std::size_t k = left; k > 1; --k) cr &= cr - 1;
        left = 0;
        state = LineState::Pending;
        return {ScanStop::Why::LineEnd, p + std::countr_zero(cr) + 1};
      }
      ScanStop stop{};
      if (Exact(p, n, m, state, left, stop)) return stop;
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
        bool odd = false;
        std::size_t ends = Way::Bulk(p, len, odd);
        if (!odd && ends < left) {
          left -= ends;
          state = StateBehindPlain(p, p + len, state);
          p += len;
          continue;
        }
        // Something unusual, or the goal, lies in this stretch.
        ScanStop stop = Blocks(p, p + len, state, left);
        if (stop.why != ScanStop::Why::More) return stop;
        p += len;
      }
    }
    return Blocks(p, end, state, left);
  }

  JESTPANE_INLINE static void Keep(std::string& text, std::size_t keep, const char* from,
                                   std::size_t n) {
    if (text.size() < keep) text.append(from, std::min(n, keep - text.size()));
  }

  JESTPANE_INLINE static ScanStop Text(const char* p, const char* end, LineState& state,
                                       std::string& text, std::size_t keep) {
    while (p < end) {
      if (text.size() >= keep) return {ScanStop::Why::More, p};
      std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(end - p), 64);
      std::uint64_t valid = Below(n);
      BlockMasks m = Way::Masks(p);
      std::uint64_t nul = m.nul & valid;
      if (nul == valid) {
        p = n == 64 ? Way::NulRun(p + 64, end) : end;
        continue;
      }
      std::uint64_t events = (m.cr | m.lf | m.nul | m.z) & valid;
      std::size_t pos = 0;
      while (events) {
        std::size_t i = static_cast<std::size_t>(std::countr_zero(events));
        std::uint64_t bit = events & -events;
        events ^= bit;
        if (i > pos) {
          state = LineState::Text;
          Keep(text, keep, p + pos, i - pos);
        }
        pos = i + 1;
        if (m.z & bit) return {ScanStop::Why::CtrlZ, p + i};
        if (nul & bit) continue;
        if (m.lf & bit) {
          OnLineFeed(state);
          if (state == LineState::AfterLf) Keep(text, keep, p + i, 1);
          continue;
        }
        if (state != LineState::AfterLf) {
          state = LineState::Pending;
          return {ScanStop::Why::LineEnd, p + i + 1};
        }
        state = LineState::Text;
        Keep(text, keep, p + i, 1);
      }
      if (n > pos) {
        state = LineState::Text;
        Keep(text, keep, p + pos, n - pos);
      }
      p += n;
    }
    return {ScanStop::Why::More, end};
  }

  JESTPANE_INLINE static const char* Nuls(const char* p, const char* end) {
    while (p < end) {
      std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(end - p), 64);
      std::uint64_t valid = Below(n);
      std::uint64_t other = ~Way::Masks(p).nul & valid;
      if (other) return p + std::countr_zero(other);
      p = n == 64 ? Way::NulRun(p + 64, end) : end;
    }
    return end;
  }
};

}  // namespace line_scan
