/*
 * Offers one small picture as a baseline, a progressive and a grey JPEG.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedJpegs.h"

VX_FUZZ_SEEDS(Jpeg)() {
  return {{"baseline.jpg", JpegOf(JpegKind::kBaseline)},
          {"progressive.jpg", JpegOf(JpegKind::kProgressive)},
          {"gray.jpg", JpegOf(JpegKind::kGray)}};
}
