// The x86-64 ways of scanning: SSE2, which every such processor has, and AVX2.
// Included by line_scan.cpp only, after <immintrin.h>.
#pragma once

// The AVX2 parts cannot be forced inline into the shared engine, which is
// compiled for the plain processor; the entry points flatten everything
// into themselves instead, so inside them it is all one AVX2 function.
#define JESTPANE_AVX2 __attribute__((target("avx2")))
#define JESTPANE_AVX2_ENTRY __attribute__((target("avx2"), flatten))

namespace line_scan {
namespace {

// Bulk counts keep one byte counter per lane, which a stretch of at most 255
// vectors cannot overflow.
struct Sse2 {
  static constexpr bool kBulk = true;
  static constexpr std::size_t kBulkStep = 64;
  static constexpr std::size_t kBulkBytes = 2048;

  JESTPANE_INLINE static std::uint64_t Mask(__m128i a, __m128i b, __m128i c, __m128i d, __m128i x) {
    auto bits = [](__m128i v, __m128i x) {
      return static_cast<std::uint64_t>(
          static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, x))));
    };
    return bits(a, x) | bits(b, x) << 16 | bits(c, x) << 32 | bits(d, x) << 48;
  }

  JESTPANE_INLINE static BlockMasks Masks(const char* p) {
    const auto* v = reinterpret_cast<const __m128i*>(p);
    __m128i a = _mm_loadu_si128(v), b = _mm_loadu_si128(v + 1), c = _mm_loadu_si128(v + 2),
            d = _mm_loadu_si128(v + 3);
    return {Mask(a, b, c, d, _mm_set1_epi8('\r')), Mask(a, b, c, d, _mm_set1_epi8('\n')),
            Mask(a, b, c, d, _mm_setzero_si128()), Mask(a, b, c, d, _mm_set1_epi8(kCtrlZ))};
  }

  JESTPANE_INLINE static const char* NulRun(const char* p, const char* end) {
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 64) {
      const auto* v = reinterpret_cast<const __m128i*>(p);
      __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                 _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xFFFF) break;
      p += 64;
    }
    return p;
  }

  // Each vector: its carriage returns counted; a carriage return right behind
  // a line feed, a NUL or a Ctrl-Z makes the stretch odd (more than needs to).
  JESTPANE_INLINE static std::size_t Bulk(const char* p, std::size_t len, bool& odd) {
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                  ctrl_z = _mm_set1_epi8(kCtrlZ), zero = _mm_setzero_si128();
    __m128i count = zero, behind_lf = zero, low = _mm_set1_epi8(-1);
    for (const char* q = p; q != p + len; q += 16) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
      __m128i is_cr = _mm_cmpeq_epi8(x, cr);
      count = _mm_sub_epi8(count, is_cr);
      __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q - 1));
      behind_lf = _mm_or_si128(behind_lf, _mm_and_si128(is_cr, _mm_cmpeq_epi8(before, lf)));
      low = _mm_min_epu8(low, _mm_min_epu8(x, _mm_xor_si128(x, ctrl_z)));
    }
    __m128i flags = _mm_or_si128(behind_lf, _mm_cmpeq_epi8(low, zero));
    odd = _mm_movemask_epi8(flags) != 0;
    __m128i sums = _mm_sad_epu8(count, zero);
    return static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
};

struct Avx2 {
  static constexpr bool kBulk = true;
  static constexpr std::size_t kBulkStep = 256;
  static constexpr std::size_t kBulkBytes = 31 * kBulkStep;  // 248 vectors

  JESTPANE_AVX2 static std::uint64_t Mask(__m256i a, __m256i b, __m256i x) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, x))) |
           static_cast<std::uint64_t>(
               static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, x))))
               << 32;
  }

  JESTPANE_AVX2 static BlockMasks Masks(const char* p) {
    const auto* v = reinterpret_cast<const __m256i*>(p);
    __m256i a = _mm256_loadu_si256(v), b = _mm256_loadu_si256(v + 1);
    return {Mask(a, b, _mm256_set1_epi8('\r')), Mask(a, b, _mm256_set1_epi8('\n')),
            Mask(a, b, _mm256_setzero_si256()), Mask(a, b, _mm256_set1_epi8(kCtrlZ))};
  }

  JESTPANE_AVX2 static __m256i At(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }

  JESTPANE_AVX2 static const char* NulRun(const char* p, const char* end) {
    while (end - p >= 128) {
      const auto* v = reinterpret_cast<const __m256i*>(p);
      __m256i any =
          _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(v), _mm256_loadu_si256(v + 1)),
                          _mm256_or_si256(_mm256_loadu_si256(v + 2), _mm256_loadu_si256(v + 3)));
      if (!_mm256_testz_si256(any, any)) break;
      p += 128;
    }
    return p;
  }

  // Six instructions and two reads a vector. With x the vector xor Ctrl-Z:
  // - `after` is 0x1F behind a byte whose low half is that of a line feed
  //   (and whose high bit is clear), else 0, and the bits of x it leaves are
  //   all 0 for a Ctrl-Z anywhere and for any byte below 32 behind such a
  //   byte: a carriage return or a NUL right behind a line feed, and some
  //   rarer pairs, which only send their stretch the exact way. A NUL
  //   anywhere else changes nothing and is passed like any byte;
  // - those go into a running minimum: a 0 in it flags the stretch;
  // - the carriage returns, where x is 13 xor 26, are counted, a byte
  //   counter per lane.
  // Written out, because compilers use more instructions for the same.
  JESTPANE_AVX2 static std::size_t Bulk(const char* p, std::size_t len, bool& odd) {
    const __m256i cr = _mm256_set1_epi8('\r' ^ kCtrlZ), ctrl_z = _mm256_set1_epi8(kCtrlZ),
                  zero = _mm256_setzero_si256();
    const __m256i after = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0, 0, 0, 0, 0,  //
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0, 0, 0, 0, 0);
    __m256i count = zero, low = _mm256_set1_epi8(-1);
    for (const char* q = p; q != p + len; q += kBulkStep) {
#pragma GCC unroll 8
      for (int i = 0; i < 8; ++i) {
        using Bytes = char[32];
        const Bytes& bytes = *reinterpret_cast<const Bytes*>(q + 32 * i);
        const Bytes& before = *reinterpret_cast<const Bytes*>(q + 32 * i - 1);
        __m256i x, t;
        __asm__(
            "vpxor %[bytes], %[z], %[x]\n\t"
            "vpshufb %[before], %[after], %[t]\n\t"
            "vpandn %[x], %[t], %[t]\n\t"
            "vpminub %[t], %[low], %[low]\n\t"
            "vpcmpeqb %[x], %[cr], %[t]\n\t"
            "vpsubb %[t], %[count], %[count]"
            : [low] "+x"(low), [count] "+x"(count), [x] "=&x"(x), [t] "=&x"(t)
            : [bytes] "m"(bytes), [before] "m"(before), [after] "x"(after), [z] "x"(ctrl_z),
              [cr] "x"(cr));
      }
    }
    odd = _mm256_movemask_epi8(_mm256_cmpeq_epi8(low, zero)) != 0;
    __m256i sums = _mm256_sad_epu8(count, zero);
    __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::size_t>(_mm_cvtsi128_si64(half)) +
           static_cast<std::size_t>(_mm_extract_epi64(half, 1));
  }
};

ScanStop SkipSse2(const char* p, const char* end, LineState& state, std::size_t& left) {
  return Engine<Sse2>::Skip(p, end, state, left);
}
ScanStop TextSse2(const char* p, const char* end, LineState& state, std::string& text,
                  std::size_t keep) {
  return Engine<Sse2>::Text(p, end, state, text, keep);
}
const char* NulsSse2(const char* p, const char* end) { return Engine<Sse2>::Nuls(p, end); }

JESTPANE_AVX2_ENTRY ScanStop SkipAvx2(const char* p, const char* end, LineState& state,
                                      std::size_t& left) {
  return Engine<Avx2>::Skip(p, end, state, left);
}
JESTPANE_AVX2_ENTRY ScanStop TextAvx2(const char* p, const char* end, LineState& state,
                                      std::string& text, std::size_t keep) {
  return Engine<Avx2>::Text(p, end, state, text, keep);
}
JESTPANE_AVX2_ENTRY const char* NulsAvx2(const char* p, const char* end) {
  return Engine<Avx2>::Nuls(p, end);
}

}  // namespace
}  // namespace line_scan
