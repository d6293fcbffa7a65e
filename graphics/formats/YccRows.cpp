#include "graphics/formats/YccRows.h"

#include <immintrin.h>

#include <cstring>
#include <initializer_list>

namespace {

// The codec converts in 16.16 fixed point, each product rounded as
// (k x + 2^15) >> 16 with x the colour sample less 128: red y + 1.402 cr,
// green y - 0.34414 cb - 0.71414 cr (one rounding for the sum), blue
// y + 1.772 cb. Factors past 16 bits are split into a whole multiple of x
// and a 16-bit rest, which rounds the same: 1.402 = 1 + 26345 / 2^16,
// 1.772 = 2 - 14942 / 2^16, -0.71414 = -1 + 18734 / 2^16.
constexpr short kRedFromCrRest = 26345;
constexpr short kBlueFromCbRest = -14942;
constexpr short kGreenFromCb = -22554;
constexpr short kGreenFromCrRest = 18734;
constexpr int kHalf = 1 << 15;

// (k x + 2^15) >> 16 for sixteen samples x, in 16 bits: the high half of
// (256 x) k is floor(k x / 256), and flooring twice is flooring once, so
// (floor(k x / 256) + 128) >> 8 is the codec's rounding exactly.
inline __attribute__((always_inline)) __m256i RoundedProduct(__m256i x, short k) {
  const __m256i product = _mm256_mulhi_epi16(_mm256_slli_epi16(x, 8), _mm256_set1_epi16(k));
  return _mm256_srai_epi16(_mm256_add_epi16(product, _mm256_set1_epi16(128)), 8);
}

// (-0.34414 cb - 0.71414 cr + 2^15) >> 16 for sixteen pixels, less the -cr
// the caller adds.
inline __attribute__((always_inline)) __m256i GreenRest(__m256i cb, __m256i cr) {
  const __m256i factors = _mm256_set1_epi32(int(std::uint16_t(kGreenFromCb)) | int(kGreenFromCrRest) << 16);
  const __m256i half = _mm256_set1_epi32(kHalf);
  const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(cb, cr), factors);
  const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(cb, cr), factors);
  return _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(low, half), 16),
                            _mm256_srai_epi32(_mm256_add_epi32(high, half), 16));
}

struct TChannels {
  __m256i Blue, Green, Red;  // sixteen pixels each, 16 bits a pixel
};

inline __attribute__((always_inline)) TChannels Convert(__m256i y, __m256i cb, __m256i cr) {
  const __m256i centre = _mm256_set1_epi16(128);
  cb = _mm256_sub_epi16(cb, centre);
  cr = _mm256_sub_epi16(cr, centre);
  const __m256i red = _mm256_add_epi16(_mm256_add_epi16(y, cr), RoundedProduct(cr, kRedFromCrRest));
  const __m256i green = _mm256_add_epi16(_mm256_sub_epi16(y, cr), GreenRest(cb, cr));
  const __m256i blue =
      _mm256_add_epi16(_mm256_add_epi16(y, _mm256_add_epi16(cb, cb)), RoundedProduct(cb, kBlueFromCbRest));
  return {blue, green, red};
}

// Thirty-two pixels' colour samples from sixteen column sums: each sum's two
// pixels lean a quarter toward the neighbour column on their side, the
// left one rounded up at the half and the right one down.
struct TSpread {
  __m256i Low, High;
};

inline __attribute__((always_inline)) TSpread SpreadColumns(const std::int16_t* sums) {
  const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums));
  const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + 1));
  const __m256i right = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + 2));
  const __m256i three = _mm256_add_epi16(here, _mm256_add_epi16(here, here));
  const __m256i even =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(three, left), _mm256_set1_epi16(8)), 4);
  const __m256i odd =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(three, right), _mm256_set1_epi16(7)), 4);
  return {_mm256_unpacklo_epi16(even, odd), _mm256_unpackhi_epi16(even, odd)};
}

inline __attribute__((always_inline)) void StorePixels(const TChannels& low, const TChannels& high,
                                                       std::uint32_t* out) {
  const __m256i blue = _mm256_packus_epi16(low.Blue, high.Blue);
  const __m256i green = _mm256_packus_epi16(low.Green, high.Green);
  const __m256i red = _mm256_packus_epi16(low.Red, high.Red);
  const __m256i opaque = _mm256_set1_epi8(char(0xFF));
  const __m256i blueGreenLow = _mm256_unpacklo_epi8(blue, green);
  const __m256i blueGreenHigh = _mm256_unpackhi_epi8(blue, green);
  const __m256i redAlphaLow = _mm256_unpacklo_epi8(red, opaque);
  const __m256i redAlphaHigh = _mm256_unpackhi_epi8(red, opaque);
  // Unpacking works within each 128-bit half: the four vectors hold pixels
  // 0-3 and 16-19, 4-7 and 20-23, 8-11 and 24-27, 12-15 and 28-31.
  const __m256i first = _mm256_unpacklo_epi16(blueGreenLow, redAlphaLow);
  const __m256i second = _mm256_unpackhi_epi16(blueGreenLow, redAlphaLow);
  const __m256i third = _mm256_unpacklo_epi16(blueGreenHigh, redAlphaHigh);
  const __m256i fourth = _mm256_unpackhi_epi16(blueGreenHigh, redAlphaHigh);
  auto* pixels = reinterpret_cast<__m256i*>(out);
  _mm256_storeu_si256(pixels, _mm256_permute2x128_si256(first, second, 0x20));
  _mm256_storeu_si256(pixels + 1, _mm256_permute2x128_si256(third, fourth, 0x20));
  _mm256_storeu_si256(pixels + 2, _mm256_permute2x128_si256(first, second, 0x31));
  _mm256_storeu_si256(pixels + 3, _mm256_permute2x128_si256(third, fourth, 0x31));
}

// Thirty-two pixels; the sums start one column left of the pixels' first.
// Within each 128-bit half, the low unpacked luma and the low spread colour
// both hold pixels 0-7 and 16-23, the high ones 8-15 and 24-31.
inline __attribute__((always_inline)) void ThirtyTwoPixels(const std::uint8_t* luma,
                                                           const std::int16_t* cbSums,
                                                           const std::int16_t* crSums, std::uint32_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(luma));
  const TSpread cb = SpreadColumns(cbSums);
  const TSpread cr = SpreadColumns(crSums);
  StorePixels(Convert(_mm256_unpacklo_epi8(y, zero), cb.Low, cr.Low),
              Convert(_mm256_unpackhi_epi8(y, zero), cb.High, cr.High), out);
}

}  // namespace

void SumChromaColumns(const std::uint8_t* row, const std::uint8_t* above, const std::uint8_t* below,
                      std::size_t columns, std::int16_t* upper, std::int16_t* lower) {
  for (std::size_t c = 0; c < columns; c += 16) {
    const auto load = [&](const std::uint8_t* samples) {
      return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + c)));
    };
    const __m256i here = load(row);
    const __m256i three = _mm256_add_epi16(here, _mm256_add_epi16(here, here));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(upper + 1 + c), _mm256_add_epi16(three, load(above)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lower + 1 + c), _mm256_add_epi16(three, load(below)));
  }
  for (std::int16_t* sums : {upper, lower}) {
    sums[0] = sums[1];
    sums[columns + 1] = sums[columns];
  }
}

void YccRowToBgra(const std::uint8_t* luma, const std::int16_t* cbSums, const std::int16_t* crSums,
                  std::size_t width, std::uint32_t* out) {
  std::size_t x = 0;
  for (; x + 32 <= width; x += 32) ThirtyTwoPixels(luma + x, cbSums + x / 2, crSums + x / 2, out + x);
  if (x == width) return;
  std::uint32_t tail[32];
  ThirtyTwoPixels(luma + x, cbSums + x / 2, crSums + x / 2, tail);
  std::memcpy(out + x, tail, (width - x) * sizeof(std::uint32_t));
}
