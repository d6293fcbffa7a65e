/*
 * Chooses between tables of row loops that share one set of signatures: scalar, SSE2 and AVX2.
 * Best gives the table for normal use, while Reference and Available give the scalar one and all
 * those this processor can run, so that results can be compared.
 */
#include "PixelRows.h"

#include "DibAsm.h"
#include "DibBlend.h"

namespace PixelRows {

// In PixelRowsSse2.cpp and PixelRowsAvx2.cpp.
const TRowLoops& Sse2();
const TRowLoops& Avx2();

namespace {

// The wrappers fix the steps the scalar routines leave open: one byte per index or alpha value,
// three per colour pixel.
const TRowLoops kReference{
    "scalar",
    [](const std::uint8_t* Source, std::uint8_t* Target, std::int32_t Count, std::uint8_t Key) {
      DibAsm::Scalar::CopyKeyed(Source, 1, Target, Count, Key);
    },
    [](const std::uint8_t* Source, const std::uint8_t* Palette, std::uint8_t* Target, std::int32_t Count,
       int Key) {
      DibAsm::Scalar::ExpandKeyed(Source, 1, reinterpret_cast<const RGBQUAD*>(Palette), Target, 3, Count, Key);
    },
    DibAsm::Scalar::Merge,
    [](const std::uint8_t* Source, std::uint8_t* Target, std::int32_t Count, std::uint16_t Percent) {
      DibBlend::Scalar::BlendColors(Source, 3, Target, 3, Count, Percent);
    },
    [](const std::uint8_t* Source, const std::uint8_t* Alpha, std::uint8_t* Target, std::int32_t Count,
       int Weight) { DibBlend::Scalar::BlendColorsAlpha(Source, 3, Alpha, 1, Target, 3, Count, Weight); },
};

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

}  // namespace

const TRowLoops& Reference() { return kReference; }

const TRowLoops& Best() {
  // The processor is asked once, on the first call; later calls return the same table.
  static const TRowLoops& best = HasAvx2() ? Avx2() : Sse2();
  return best;
}

std::vector<const TRowLoops*> Available() {
  std::vector<const TRowLoops*> builds{&kReference, &Sse2()};
  // AVX2 loops would stop with an illegal instruction on a processor without them, so they are
  // listed only after the check.
  if (HasAvx2()) builds.push_back(&Avx2());
  return builds;
}

}  // namespace PixelRows
