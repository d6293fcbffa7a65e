// The register operations of the vector row loops on SSE2
// (PixelRowsKernels.h), which every x86-64 processor has; the SSSE3 build
// takes them and adds its byte shuffles. Internal linkage, as the kernels.
#pragma once

#include <emmintrin.h>

#include "graphics/rows/PixelRowsKernels.h"

namespace {

struct TSse2 {
  using R = __m128i;
  static constexpr int kBytes = 16;
  // Alpha bytes a step reads, from its first pixel on.
  static constexpr int kAlphaReach = 16;

  static R Load(const u8* p) { return _mm_loadu_si128(reinterpret_cast<const R*>(p)); }
  static void Store(u8* p, R v) { _mm_storeu_si128(reinterpret_cast<R*>(p), v); }
  static R Zero() { return _mm_setzero_si128(); }
  static R Set8(u8 v) { return _mm_set1_epi8(char(v)); }
  static R Set16(int v) { return _mm_set1_epi16(short(v)); }
  static R Unpacklo8(R a, R b) { return _mm_unpacklo_epi8(a, b); }
  static R Unpackhi8(R a, R b) { return _mm_unpackhi_epi8(a, b); }
  static R MulLo16(R a, R b) { return _mm_mullo_epi16(a, b); }
  static R MulHi16(R a, R b) { return _mm_mulhi_epu16(a, b); }
  template <int N>
  static R Srli16(R a) {
    return _mm_srli_epi16(a, N);
  }
  static R Add16(R a, R b) { return _mm_add_epi16(a, b); }
  static R Sub16(R a, R b) { return _mm_sub_epi16(a, b); }
  static R And(R a, R b) { return _mm_and_si128(a, b); }
  static R Add8(R a, R b) { return _mm_add_epi8(a, b); }
  static R PackUs16(R a, R b) { return _mm_packus_epi16(a, b); }
  static R CmpEq8(R a, R b) { return _mm_cmpeq_epi8(a, b); }
  // Mask set: a, else b.
  static R Select(R mask, R a, R b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
  }
  static std::uint32_t MoveMask8(R a) { return std::uint32_t(_mm_movemask_epi8(a)); }
  // No byte shuffle to spread a byte over a pixel's three: eight pixels'
  // 24 bytes are written through their mask, made whole beforehand.
  static constexpr bool kSpreads = false;
  // A null mask writes all eight.
  static void PutEightMasked(const u8* Colors, const std::uint64_t* Mask, u8* Target) {
    R head = Load(Colors);
    R tail = _mm_loadl_epi64(reinterpret_cast<const R*>(Colors + 16));
    if (Mask != nullptr) {
      head = Select(Load(reinterpret_cast<const u8*>(Mask)), Load(Target), head);
      tail = Select(_mm_loadl_epi64(reinterpret_cast<const R*>(Mask + 2)),
                    _mm_loadl_epi64(reinterpret_cast<const R*>(Target + 16)), tail);
    }
    Store(Target, head);
    _mm_storel_epi64(reinterpret_cast<R*>(Target + 16), tail);
  }
  // Bytes 16k to 16k + 15 of three bytes a pixel take their pixel's alpha,
  // built as two words: word w of the 48 bytes holds bytes 8w to 8w + 7.
  static R SpreadAlpha(const u8* Alpha, int k) {
    return _mm_set_epi64x(std::int64_t(SpreadWord(Alpha, 2 * k + 1)), std::int64_t(SpreadWord(Alpha, 2 * k)));
  }
  static std::uint64_t SpreadWord(const u8* Alpha, int w) {
    const u8* a = Alpha + w / 3 * 8;
    auto s = [a](int i) { return std::uint64_t(a[i]) * 0x010101; };
    switch (w % 3) {
      case 0:
        return s(0) | s(1) << 24 | s(2) << 48;
      case 1:
        return s(2) >> 16 | s(3) << 8 | s(4) << 32 | s(5) << 56;
      default:
        return s(5) >> 8 | s(6) << 16 | s(7) << 40;
    }
  }
};

}  // namespace
