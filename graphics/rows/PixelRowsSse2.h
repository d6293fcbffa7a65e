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
  static R MinU8(R a, R b) { return _mm_min_epu8(a, b); }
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
  // c shl 8 = (A * Weight) with its low byte cleared, in each 16-bit lane.
  static R WeightWords(R Alphas, R Weight) { return And(MulLo16(Alphas, Weight), Set16(0xFF00)); }
  // The weights of 16 pixels spread over the 16-bit lanes of their three
  // bytes each: Shares[2k] and Shares[2k + 1] the low and high halves of
  // register k of the three that hold the pixels. Weighed once a pixel as
  // words, which SSE2 shuffles by immediates.
  static void SpreadWeights(const u8* Alpha, R Weight, R (&Shares)[6]) {
    const R alpha = Load(Alpha);
    const R first = WeightWords(_mm_unpacklo_epi8(alpha, Zero()), Weight);   // pixels 0 to 7
    const R second = WeightWords(_mm_unpackhi_epi8(alpha, Zero()), Weight);  // pixels 8 to 15
    Shares[0] = SpreadWords<0>(first);
    Shares[1] = SpreadWords<1>(first);
    Shares[2] = SpreadWords<2>(first);
    Shares[3] = SpreadWords<3>(second);
    Shares[4] = SpreadWords<4>(second);
    Shares[5] = SpreadWords<5>(second);
  }

  // Word w of eight-word group G (of the six over 16 pixels of three bytes)
  // belongs to pixel (8G + w) / 3, taken from the eight pixels' words
  // (0 to 7, or 8 to 15) that hold the group's. Each half of the group
  // needs two neighbouring pixels at most: a dword shuffle brings the four
  // pixels around them into that half, and a word shuffle picks them.
  struct TWordSpread {
    int Dwords = 0, Low = 0, High = 0;
  };
  static constexpr TWordSpread WordSpread(int G) {
    const int first = (8 * G) / 3 >= 8 ? 8 : 0;
    auto pixel = [&](int w) { return (8 * G + w) / 3 - first; };
    TWordSpread spread;
    for (int half = 0; half < 2; ++half) {
      const int dword = pixel(4 * half) / 2 < 2 ? pixel(4 * half) / 2 : 2;
      spread.Dwords |= (dword | (dword + 1) << 2) << (4 * half);
      int& picks = half == 0 ? spread.Low : spread.High;
      for (int w = 0; w < 4; ++w) picks |= (pixel(4 * half + w) - 2 * dword) << (2 * w);
    }
    return spread;
  }
  template <int G>
  static R SpreadWords(R Words) {
    return ShuffleWords<WordSpread(G).Dwords, WordSpread(G).Low, WordSpread(G).High>(Words);
  }
  template <int Dwords, int Low, int High>
  static R ShuffleWords(R Words) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_shuffle_epi32(Words, Dwords), Low), High);
  }
};

}  // namespace
