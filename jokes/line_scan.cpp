// The ways of scanning: plain C++ on 64-bit words everywhere, SSE2 and AVX2 on
// x86-64, chosen once by what the processor has, or by a test.
#include "jokes/line_scan.h"

#include <bit>
#include <cstring>

#include "jokes/line_scan_engine.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define JESTPANE_X86_SCAN 1
#include <immintrin.h>
#endif

namespace line_scan {
namespace {

// Plain C++: eight bytes at a time.
struct Portable {
  static constexpr bool kBulk = false;

  JESTPANE_INLINE static std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
  }

  // Bit k set where byte k of `w` is below 32: adding 0x60 to its low seven
  // bits sets its high bit from 32 on, and no carry passes into the next byte.
  JESTPANE_INLINE static std::uint64_t Controls(std::uint64_t w) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kAdd = 0x6060606060606060ull;
    std::uint64_t control = ~(((w & kLow7) + kAdd) | w) & ~kLow7;  // the high bit of each
    return ((control >> 7) * 0x0102040810204080ull) >> 56;
  }

  JESTPANE_INLINE static std::uint64_t Controls(const char* p) {
    std::uint64_t m = 0;
    for (int k = 0; k < 8; ++k) m |= Controls(Word(p + 8 * k)) << (8 * k);
    return m;
  }

  JESTPANE_INLINE static const char* NulRun(const char* p, const char* end) {
    while (end - p >= 64) {
      std::uint64_t any = 0;
      for (int k = 0; k < 8; ++k) any |= Word(p + 8 * k);
      if (any) break;
      p += 64;
    }
    return p;
  }
};

ScanStop SkipPortable(const char* p, const char* end, LineState& state, std::size_t& left) {
  return Engine<Portable>::Skip(p, end, state, left);
}
ScanStop TextPortable(const char* p, const char* end, LineState& state, std::string& text,
                      std::size_t keep) {
  return Engine<Portable>::Text(p, end, state, text, keep);
}
const char* NulsPortable(const char* p, const char* end) { return Engine<Portable>::Nuls(p, end); }

}  // namespace
}  // namespace line_scan

#if JESTPANE_X86_SCAN
#include "jokes/line_scan_x86.h"
#endif

namespace line_scan {
namespace {

struct Way {
  ScanStop (*skip)(const char*, const char*, LineState&, std::size_t&);
  ScanStop (*text)(const char*, const char*, LineState&, std::string&, std::size_t);
  const char* (*nuls)(const char*, const char*);
};

Way WayFor(LineScan scan) {
  switch (scan) {
#if JESTPANE_X86_SCAN
    case LineScan::Best:
      __builtin_cpu_init();  // this runs among the static initialisers
      return WayFor(__builtin_cpu_supports("avx2") ? LineScan::Avx2 : LineScan::Sse2);
    case LineScan::Sse2:
      return {SkipSse2, TextSse2, NulsSse2};
    case LineScan::Avx2:
      return {SkipAvx2, TextAvx2, NulsAvx2};
#endif
    default:
      return {SkipPortable, TextPortable, NulsPortable};
  }
}

Way chosen = WayFor(LineScan::Best);

}  // namespace
}  // namespace line_scan

ScanStop SkipLineEnds(const char* from, const char* end, LineState& state, std::size_t& left) {
  return line_scan::chosen.skip(from, end, state, left);
}

ScanStop ScanLineText(const char* from, const char* end, LineState& state, std::string& text,
                      std::size_t keep) {
  return line_scan::chosen.text(from, end, state, text, keep);
}

const char* SkipNulBytes(const char* from, const char* end) {
  return line_scan::chosen.nuls(from, end);
}

std::vector<LineScan> AvailableLineScans() {
  std::vector<LineScan> scans = {LineScan::Portable};
#if JESTPANE_X86_SCAN
  scans.push_back(LineScan::Sse2);
  if (__builtin_cpu_supports("avx2")) scans.push_back(LineScan::Avx2);
#endif
  return scans;
}

void UseLineScan(LineScan scan) { line_scan::chosen = line_scan::WayFor(scan); }
