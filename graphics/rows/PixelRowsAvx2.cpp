// The vector row loops on AVX2. This file alone is compiled for AVX2, and
// nothing in it runs unless the processor has it.
#include <immintrin.h>

#include "graphics/rows/PixelRowsKernels.h"

namespace {

// Byte b of 16-byte lane l of register k (of the three that hold 32 pixels)
// belongs to pixel (32k + 16l + b) / 3. The lanes before pixel 16 are loaded
// from the alpha of pixels 0 to 15, the others from that of 16 to 31, and
// the shuffle picks the pixel's byte there.
constexpr char Pick(int k, int l, int b) {
  const int pixel = (32 * k + 16 * l + b) / 3;
  return char(pixel - (2 * k + l >= 3 ? 16 : 0));
}
#define VX_LANE(k, l)                                                                                      \
  Pick(k, l, 0), Pick(k, l, 1), Pick(k, l, 2), Pick(k, l, 3), Pick(k, l, 4), Pick(k, l, 5), Pick(k, l, 6), \
      Pick(k, l, 7), Pick(k, l, 8), Pick(k, l, 9), Pick(k, l, 10), Pick(k, l, 11), Pick(k, l, 12),         \
      Pick(k, l, 13), Pick(k, l, 14), Pick(k, l, 15)

struct TAvx2 {
  using R = __m256i;
  static constexpr int kBytes = 32;
  static constexpr int kAlphaReach = 32;

  static R Load(const u8* p) { return _mm256_loadu_si256(reinterpret_cast<const R*>(p)); }
  static void Store(u8* p, R v) { _mm256_storeu_si256(reinterpret_cast<R*>(p), v); }
  static R Zero() { return _mm256_setzero_si256(); }
  static R Set8(u8 v) { return _mm256_set1_epi8(char(v)); }
  static R Set16(int v) { return _mm256_set1_epi16(short(v)); }
  static R Unpacklo8(R a, R b) { return _mm256_unpacklo_epi8(a, b); }
  static R Unpackhi8(R a, R b) { return _mm256_unpackhi_epi8(a, b); }
  static R MulLo16(R a, R b) { return _mm256_mullo_epi16(a, b); }
  static R MulHi16(R a, R b) { return _mm256_mulhi_epu16(a, b); }
  template <int N>
  static R Srli16(R a) {
    return _mm256_srli_epi16(a, N);
  }
  static R Add16(R a, R b) { return _mm256_add_epi16(a, b); }
  static R Sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
  static R And(R a, R b) { return _mm256_and_si256(a, b); }
  static R Add8(R a, R b) { return _mm256_add_epi8(a, b); }
  static R PackUs16(R a, R b) { return _mm256_packus_epi16(a, b); }
  static R CmpEq8(R a, R b) { return _mm256_cmpeq_epi8(a, b); }
  static R MinU8(R a, R b) { return _mm256_min_epu8(a, b); }
  static R Select(R mask, R a, R b) { return _mm256_blendv_epi8(b, a, mask); }
  static std::uint32_t MoveMask8(R a) { return std::uint32_t(_mm256_movemask_epi8(a)); }

  static constexpr bool kSpreads = true;
  // As TSse2::SpreadWeights for 32 pixels: their alpha spread over their
  // bytes by byte shuffles, then weighed.
  static void SpreadWeights(const u8* Alpha, R Weight, R (&Shares)[6]) {
    const R alpha = Load(Alpha);
    for (int k = 0; k < 3; ++k) {
      const R spread = Spread(alpha, k);
      Shares[2 * k] = WeightWords(Unpacklo8(spread, Zero()), Weight);
      Shares[2 * k + 1] = WeightWords(Unpackhi8(spread, Zero()), Weight);
    }
  }
  static R WeightWords(R Alphas, R Weight) { return And(MulLo16(Alphas, Weight), Set16(0xFF00)); }
  // Register k of the three that hold 32 pixels of three bytes, each byte
  // the pixel's byte of Bytes.
  static R Spread(R Bytes, int k) {
    const R alpha = Bytes;
    switch (k) {
      case 0:
        return _mm256_shuffle_epi8(_mm256_permute2x128_si256(alpha, alpha, 0x00),
                                   _mm256_setr_epi8(VX_LANE(0, 0), VX_LANE(0, 1)));
      case 1:
        return _mm256_shuffle_epi8(alpha, _mm256_setr_epi8(VX_LANE(1, 0), VX_LANE(1, 1)));
      default:
        return _mm256_shuffle_epi8(_mm256_permute2x128_si256(alpha, alpha, 0x11),
                                   _mm256_setr_epi8(VX_LANE(2, 0), VX_LANE(2, 1)));
    }
  }
};

#undef VX_LANE

constexpr PixelRows::TRowLoops kAvx2 = TKernels<TAvx2>::Table("avx2");

}  // namespace

namespace PixelRows {

const TRowLoops& Avx2() { return kAvx2; }

}  // namespace PixelRows
