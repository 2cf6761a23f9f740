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

// SSE2 only finds the control bytes: a bulk count 16 bytes a vector took
// three quarters of the instructions of the rules' steps on joke lines, too
// little to be worth a second bulk count.
struct Sse2 {
  static constexpr bool kBulk = false;

  JESTPANE_INLINE static __m128i At(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }

  // A bit for each byte below 32: those that the minimum with 31 leaves as they are.
  JESTPANE_INLINE static std::uint64_t Controls16(const char* p) {
    __m128i v = At(p);
    return static_cast<std::uint16_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v)));
  }
  JESTPANE_INLINE static std::uint64_t Controls(const char* p) {
    return Controls16(p) | Controls16(p + 16) << 16 | Controls16(p + 32) << 32 |
           Controls16(p + 48) << 48;
  }

  JESTPANE_INLINE static const char* NulRun(const char* p, const char* end) {
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 64) {
      __m128i any =
          _mm_or_si128(_mm_or_si128(At(p), At(p + 16)), _mm_or_si128(At(p + 32), At(p + 48)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xFFFF) break;
      p += 64;
    }
    return p;
  }
};

struct Avx2 {
  static constexpr bool kBulk = true;
  static constexpr std::size_t kBulkStep = 256;
  static constexpr std::size_t kBulkBytes = 31 * kBulkStep;  // 248 vectors

  JESTPANE_AVX2 static __m256i At(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }

  JESTPANE_AVX2 static std::uint64_t Controls32(const char* p) {
    __m256i v = At(p);
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(v, _mm256_set1_epi8(31)), v)));
  }
  JESTPANE_AVX2 static std::uint64_t Controls(const char* p) {
    return Controls32(p) | Controls32(p + 32) << 32;
  }

  JESTPANE_AVX2 static const char* NulRun(const char* p, const char* end) {
    while (end - p >= 128) {
      __m256i any = _mm256_or_si256(_mm256_or_si256(At(p), At(p + 32)),
                                    _mm256_or_si256(At(p + 64), At(p + 96)));
      if (!_mm256_testz_si256(any, any)) break;
      p += 128;
    }
    return p;
  }

  // The test for plainness, a vector at a time. With x the bytes xor Ctrl-Z
  // (0 for a Ctrl-Z, below 32 just where the byte is a control byte) and t
  // 0x1F where the byte before is a line feed (else 0), x & ~t is 0 for a
  // Ctrl-Z and for a control byte behind a line feed, and for nothing else:
  // a running minimum of it holds a 0 unless the stretch is plain. t is a
  // shuffle of the bytes before, which also gives 0x1F behind the other bytes
  // below 128 whose low half is a line feed's (':', 'J', 'z', '*' ...), so a
  // few plain stretches go to the rules' steps as well. The carriage
  // returns, where x is 13 xor 26, are counted by a byte counter per lane,
  // which 248 vectors cannot overflow. Six instructions a vector.
  JESTPANE_AVX2 static std::size_t Bulk(const char* p, std::size_t len, bool& plain) {
    const __m256i ctrl_z = _mm256_set1_epi8(kCtrlZ), cr = _mm256_set1_epi8('\r' ^ kCtrlZ),
                  zero = _mm256_setzero_si256();
    const __m256i after = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0, 0, 0, 0, 0,  //
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0, 0, 0, 0, 0);
    __m256i count = zero, low = _mm256_set1_epi8(-1);
    for (const char* q = p; q != p + len; q += kBulkStep) {
#pragma GCC unroll 8
      for (const char* v = q; v != q + kBulkStep; v += 32) {
        __m256i x = _mm256_xor_si256(At(v), ctrl_z);
        __m256i t = _mm256_shuffle_epi8(after, At(v - 1));
        low = _mm256_min_epu8(low, _mm256_andnot_si256(t, x));
        count = _mm256_sub_epi8(count, _mm256_cmpeq_epi8(x, cr));
      }
    }
    plain = _mm256_movemask_epi8(_mm256_cmpeq_epi8(low, zero)) == 0;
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
