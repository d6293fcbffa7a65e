// The vector row loops on SSSE3: SSE2's, with the byte shuffle spreading the
// alpha of a blend over each pixel's three bytes where SSE2 builds each
// pixel's bytes by itself. Kept colours keep SSE2's masks of eight pixels:
// faster than spreading sixteen at a time through 16-byte shuffles, measured
// on sprites whose rows start and end on the key. This
// file alone is compiled for SSSE3, and nothing in it runs unless the
// processor has it.
#include <tmmintrin.h>

#include "graphics/rows/PixelRowsSse2.h"

namespace {

// Byte b of register k (of the three that hold 16 pixels of three bytes)
// belongs to pixel (16k + b) / 3.
#define VX_SPREAD(k)                                                                                      \
  _mm_setr_epi8((16 * k + 0) / 3, (16 * k + 1) / 3, (16 * k + 2) / 3, (16 * k + 3) / 3, (16 * k + 4) / 3, \
                (16 * k + 5) / 3, (16 * k + 6) / 3, (16 * k + 7) / 3, (16 * k + 8) / 3, (16 * k + 9) / 3, \
                (16 * k + 10) / 3, (16 * k + 11) / 3, (16 * k + 12) / 3, (16 * k + 13) / 3,               \
                (16 * k + 14) / 3, (16 * k + 15) / 3)

struct TSsse3 : TSse2 {
  static R SpreadAlpha(const u8* Alpha, int k) { return Spread(Load(Alpha), k); }
  // Register k of the three that hold 16 pixels of three bytes, each byte
  // the pixel's byte of Bytes.
  static R Spread(R Bytes, int k) {
    switch (k) {
      case 0:
        return _mm_shuffle_epi8(Bytes, VX_SPREAD(0));
      case 1:
        return _mm_shuffle_epi8(Bytes, VX_SPREAD(1));
      default:
        return _mm_shuffle_epi8(Bytes, VX_SPREAD(2));
    }
  }
};

#undef VX_SPREAD

constexpr PixelRows::TRowLoops kSsse3 = TKernels<TSsse3>::Table("ssse3");

}  // namespace

namespace PixelRows {

const TRowLoops& Ssse3() { return kSsse3; }

}  // namespace PixelRows
