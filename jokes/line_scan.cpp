// Scanning for carriage returns 64 bytes at a time: each block gives a mask of
// its carriage returns, and each byte is looked at once, however the lines
// fall on the blocks. AVX2 where the processor has it, SSE2 otherwise on
// x86-64, memchr elsewhere.
#include "jokes/line_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define JESTPANE_X86_SCAN 1
#include <immintrin.h>
#endif

namespace {

// A byte that may make a carriage return behind it text: a line feed, or a
// NUL that hides what stands before it. The test also lets 2 and 8 through,
// which only sends their lines the general way.
inline bool MayHideLineEnd(char c) { return (static_cast<unsigned char>(c) & 0xF5) == 0; }

#if JESTPANE_X86_SCAN
inline std::uint64_t CrMaskSse2(const char* p) {
  const __m128i cr = _mm_set1_epi8('\r');
  const auto* v = reinterpret_cast<const __m128i*>(p);
  std::uint64_t m0 =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(v), cr)));
  std::uint64_t m1 =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(v + 1), cr)));
  std::uint64_t m2 =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(v + 2), cr)));
  std::uint64_t m3 =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(v + 3), cr)));
  return m0 | m1 << 16 | m2 << 32 | m3 << 48;
}

__attribute__((target("avx2"))) inline std::uint64_t CrMaskAvx2(const char* p) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const auto* v = reinterpret_cast<const __m256i*>(p);
  std::uint64_t low = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(v), cr)));
  std::uint64_t high = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(v + 1), cr)));
  return low | high << 32;
}

template <std::uint64_t (*CrMask)(const char*)>
__attribute__((always_inline)) inline const char* RunByMasks(const char* line, const char* end,
                                                             std::size_t& left, bool& pending) {
  // Blocks stop two bytes short of the end, so the byte behind any carriage
  // return found in them is in the buffer.
  if (left == 0 || end - line < 65) return line;
  const char* const last_block = end - 65;
  std::size_t n = left;  // in a register, not through the reference
  const char* block = line;
  std::uint64_t mask = CrMask(block);  // carriage returns of the block not yet taken
  for (;;) {
    while (mask == 0 && last_block - block >= 64) {
      block += 64;
      mask = CrMask(block);
    }
    if (mask == 0) break;  // no whole block left: the rest goes the general way
    const char* cr = block + std::countr_zero(mask);
    mask &= mask - 1;
    if (cr != line && MayHideLineEnd(cr[-1])) break;  // the general way
    --n;
    if (cr[1] == 0) {  // a line feed behind the NUL would still belong to this line end
      line = cr + 1;
      pending = true;
      break;
    }
    line = cr + 1 + (cr[1] == '\n');
    if (n == 0) break;
  }
  left = n;
  return line;
}

const char* RunSse2(const char* line, const char* end, std::size_t& left, bool& pending) {
  return RunByMasks<CrMaskSse2>(line, end, left, pending);
}

__attribute__((target("avx2"))) const char* RunAvx2(const char* line, const char* end,
                                                    std::size_t& left, bool& pending) {
  return RunByMasks<CrMaskAvx2>(line, end, left, pending);
}
#endif

[[maybe_unused]] const char* RunMemchr(const char* line, const char* end, std::size_t& left,
                                       bool& pending) {
  for (; left > 0; --left) {
    auto* cr =
        static_cast<const char*>(std::memchr(line, '\r', static_cast<std::size_t>(end - line)));
    if (!cr || end - cr < 2 || (cr != line && MayHideLineEnd(cr[-1]))) break;
    if (cr[1] == 0) {
      line = cr + 1;
      pending = true;
      --left;
      break;
    }
    line = cr + 1 + (cr[1] == '\n');
  }
  return line;
}

using Run = const char* (*)(const char*, const char*, std::size_t&, bool&);

Run RunFor(LineScan scan) {
  switch (scan) {
#if JESTPANE_X86_SCAN
    case LineScan::kBest:
      __builtin_cpu_init();  // this runs among the static initialisers
      return __builtin_cpu_supports("avx2") ? RunAvx2 : RunSse2;
    case LineScan::kSse2:
      return RunSse2;
    case LineScan::kAvx2:
      return RunAvx2;
#else
    case LineScan::kBest:
      return RunMemchr;
#endif
    default:
      return RunMemchr;
  }
}

Run chosen_run = RunFor(LineScan::kBest);

}  // namespace

const char* SkipCommonLines(const char* from, const char* end, std::size_t& left, bool& pending) {
  return chosen_run(from, end, left, pending);
}

std::vector<LineScan> AvailableLineScans() {
  std::vector<LineScan> scans = {LineScan::kMemchr};
#if JESTPANE_X86_SCAN
  scans.push_back(LineScan::kSse2);
  if (__builtin_cpu_supports("avx2")) scans.push_back(LineScan::kAvx2);
#endif
  return scans;
}

void UseLineScan(LineScan scan) { chosen_run = RunFor(scan); }
