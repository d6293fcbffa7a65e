// The palette look-up on AVX-512 with byte permutes (VBMI). This file alone
// is compiled for them, and nothing in it runs unless the processor has
// them; it uses no library code, so nothing built here is shared.
#include <immintrin.h>

#include "graphics/rows/PixelRows.h"

namespace {

using u8 = std::uint8_t;

// Byte m of output register k (of the three that hold 64 pixels) is channel
// (64k + m) mod 3 of pixel (64k + m) / 3, found at that pixel's place in the
// channel's plane. Blue and green come from one two-plane permute (bit 6
// choosing green), red is laid over them.
struct TControls {
  alignas(64) char BlueGreen[3][64];
  alignas(64) char Pixel[3][64];
  unsigned long long Red[3];

  constexpr TControls() : BlueGreen(), Pixel(), Red() {
    for (int k = 0; k < 3; ++k)
      for (int m = 0; m < 64; ++m) {
        const int pixel = (64 * k + m) / 3;
        const int channel = (64 * k + m) % 3;
        Pixel[k][m] = char(pixel);
        BlueGreen[k][m] = char(pixel + (channel == 1 ? 64 : 0));
        if (channel == 2) Red[k] |= 1ull << m;
      }
  }
};
constexpr TControls kControls;

__m512i Load(const void* p) { return _mm512_loadu_si512(p); }

// The channel's entries of 64 indices: entries 0 to 127 and 128 to 255 each
// in one two-register permute, bit 7 of the index choosing between them.
__m512i LookUp(const u8* Plane, __m512i Index, __mmask64 High) {
  const __m512i low = _mm512_permutex2var_epi8(Load(Plane), Index, Load(Plane + 64));
  const __m512i high = _mm512_permutex2var_epi8(Load(Plane + 128), Index, Load(Plane + 192));
  return _mm512_mask_blend_epi8(High, low, high);
}

}  // namespace

namespace PixelRows {

// In PixelRowsAvx2.cpp: the look-up for a palette without planes.
const TRowLoops& Avx2();

// 64 pixels a step, written where the index is not the key.
void Avx512ExpandKeyed(const u8* Source, const TPalette& Palette, u8* Target, std::int32_t Count, int Key) {
  if (!Palette.HasPlanes) {
    Avx2().ExpandKeyed(Source, Palette, Target, Count, Key);
    return;
  }
  const __m512i key = _mm512_set1_epi8(char(Key));
  std::int32_t i = 0;
  for (; i + 64 <= Count; i += 64) {
    const __m512i index = Load(Source + i);
    const __mmask64 high = _mm512_movepi8_mask(index);
    const __mmask64 keyed = Key < 0 ? 0 : _mm512_cmpeq_epi8_mask(index, key);
    const __m512i blue = LookUp(Palette.Planes[0], index, high);
    const __m512i green = LookUp(Palette.Planes[1], index, high);
    const __m512i red = LookUp(Palette.Planes[2], index, high);
    const __m512i written = _mm512_movm_epi8(~keyed);
    u8* target = Target + 3 * i;
    for (int k = 0; k < 3; ++k) {
      const __m512i pixel = Load(kControls.Pixel[k]);
      const __m512i bytes = _mm512_mask_permutexvar_epi8(
          _mm512_permutex2var_epi8(blue, Load(kControls.BlueGreen[k]), green), kControls.Red[k], pixel, red);
      const __mmask64 store =
          _mm512_movepi8_mask(_mm512_maskz_permutexvar_epi8(~__mmask64(0), pixel, written));
      _mm512_mask_storeu_epi8(target + 64 * k, store, bytes);
    }
  }
  Reference().ExpandKeyed(Source + i, Palette, Target + 3 * i, Count - i, Key);
}

}  // namespace PixelRows
