/*
 * Makes DEX seeds of an 8-bit picture, a 24-bit one with alpha, a raw one and two images back to
 * back, the last to take the buffer loop through a second round.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"

VX_FUZZ_SEEDS(Dex)() {
  auto colour8 = Picture(8, 9, 5);
  auto colour24 = Picture(24, 7, 4);
  // The alpha plane has the 7 by 4 size of the 24-bit picture it goes with.
  auto alpha = Picture(8, 7, 4);
  const HGLOBAL raw = colour24->Handle;
  Bytes twoImages = DexImage(*colour8, nullptr);
  const Bytes second = DexImage(*colour24, alpha.get());
  twoImages.insert(twoImages.end(), second.begin(), second.end());
  return {{"8bit.dex", DexImage(*colour8, nullptr)},
          {"24bit-alpha.dex", DexImage(*colour24, alpha.get())},
          {"raw.dex", EncodeRawDex(raw)},
          {"two-images.dex", twoImages}};
}
