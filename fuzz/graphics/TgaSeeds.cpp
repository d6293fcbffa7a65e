/*
 * Makes small TGA files of raw, run-length, colour-mapped and grey pictures at several depths,
 * from pixel lists or bytes written out by hand.
 */
#include "fuzz/FuzzTargets.h"
#include "testsupport/graphics/TgaFiles.h"

VX_FUZZ_SEEDS(Tga)() {
  const std::vector<std::uint32_t> pixels = {0xFF0000FF, 0xFF0000FF, 0x80FF0000,
                                             0xFF00FF00, 0xFF112233, 0xFF112233};
  // The colour map of this file starts at 300, so indices 300 to 303 name its four entries; they
  // do not fit in 8 bits.
  const std::vector<std::uint32_t> indices = {300, 300, 301, 302, 303, 303};
  Bytes mapped16 = RawPixels(std::vector<std::uint32_t>{0xFF0000FF, 0x80FF0000, 0xFF00FF00, 0x00112233}, 16);
  const Bytes runs = RunLengthValues(indices, 3, 2);
  mapped16.insert(mapped16.end(), runs.begin(), runs.end());
  // In the 8-bit grey file 0x83 is a run of 3 + 1 = 4 pixels, all 0x40, which fills its 4 by 1
  // picture.
  return {{"raw32.tga", TgaFile({2, 32, 3, 2}, RawPixels(pixels))},
          {"rle32-top-down.tga", TgaFile({10, 32, 3, 2, 0x20}, RunLengthPixels(pixels, 3))},
          {"mapped.tga", TgaFile({1, 8, 2, 1, 0, 2, 1, 2, 24}, Bytes{0, 0, 1, 2, 3, 4, 5, 6, 1, 0})},
          {"mapped-rle-16bit-indices.tga", TgaFile({9, 16, 3, 2, 0, 0, 1, 4, 16, 300}, mapped16)},
          {"grey-rle.tga", TgaFile({11, 8, 4, 1}, Bytes{0x83, 0x40})},
          {"grey-rle-24bit.tga", TgaFile({11, 24, 3, 2}, RunLengthPixels(pixels, 3, 24))},
          {"16bit.tga", TgaFile({2, 16, 2, 1}, Bytes{0x00, 0x80, 0x00, 0x7C})}};
}
