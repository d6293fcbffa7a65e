/*
 * Gives three JPEG seeds: a baseline, a progressive and a gray one.
 */
#include "fuzz/SeedJpegs.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() {
  return {{"baseline.jpg", JpegOf(JpegKind::kBaseline)},
          {"progressive.jpg", JpegOf(JpegKind::kProgressive)},
          {"gray.jpg", JpegOf(JpegKind::kGray)}};
}
