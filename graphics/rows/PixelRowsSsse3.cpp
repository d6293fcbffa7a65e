// The vector row loops on SSSE3: SSE2's, with the byte shuffle spreading the
// weights of a blend over each pixel's three bytes in one step where SSE2
// takes three word shuffles. Kept colours keep SSE2's masks of eight pixels:
// faster than spreading sixteen at a time through 16-byte shuffles, measured
// on sprites whose rows start and end on the key. This
// file alone is compiled for SSSE3, and nothing in it runs unless the
// processor has it.
#include <tmmintrin.h>

#include "graphics/rows/PixelRowsSse2.h"

namespace {

// Word w of eight-word group G (of the six over 16 pixels of three bytes)
// takes both bytes of the word of pixel (8G + w) / 3, among the eight
// pixels (0 to 7, or 8 to 15) that hold the group's.
struct TWordPicks {
  alignas(16) char Bytes[6][16];
  constexpr TWordPicks() : Bytes() {
    for (int group = 0; group < 6; ++group)
      for (int w = 0; w < 8; ++w) {
        const int pixel = (8 * group + w) / 3 % 8;
        Bytes[group][2 * w] = char(2 * pixel);
        Bytes[group][2 * w + 1] = char(2 * pixel + 1);
      }
  }
};
constexpr TWordPicks kWordPicks;

struct TSsse3 : TSse2 {
  static void SpreadWeights(const u8* Alpha, R Weight, R (&Shares)[6]) {
    const R alpha = Load(Alpha);
    const R first = WeightWords(_mm_unpacklo_epi8(alpha, Zero()), Weight);   // pixels 0 to 7
    const R second = WeightWords(_mm_unpackhi_epi8(alpha, Zero()), Weight);  // pixels 8 to 15
    for (int group = 0; group < 6; ++group)
      Shares[group] = _mm_shuffle_epi8(group < 3 ? first : second,
                                       _mm_load_si128(reinterpret_cast<const R*>(kWordPicks.Bytes[group])));
  }
};

constexpr PixelRows::TRowLoops kSsse3 = TKernels<TSsse3>::Table("ssse3");

}  // namespace

namespace PixelRows {

const TRowLoops& Ssse3() { return kSsse3; }

}  // namespace PixelRows
