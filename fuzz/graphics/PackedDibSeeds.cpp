/*
 * Offers an 8-bit and a 24-bit picture without their BMP file headers.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"

VX_FUZZ_SEEDS(PackedDib)() {
  return {{"8bit.dib", PackedDibOf(*Picture(8, 9, 5))}, {"24bit.dib", PackedDibOf(*Picture(24, 7, 4))}};
}
