/*
 * Gives two packed DIB seeds, one 8-bit and one 24-bit.
 */
#include "fuzz/SeedPictures.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() {
  return {{"8bit.dib", PackedDibOf(*Picture(8, 9, 5))}, {"24bit.dib", PackedDibOf(*Picture(24, 7, 4))}};
}
