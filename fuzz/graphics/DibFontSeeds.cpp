/*
 * Builds two small fonts, saves each in both layouts and reads the files back as seeds. The byte
 * put in front is 0 for the font file and 1 for the palette layout, matching the target's choice
 * by the lowest bit.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "graphics/fonts/DibFont.h"

namespace {

// A font built from the fixed test face and saved by the font writer, in
// both layouts.
vxfuzz::Seeds Fonts(LONG size, LONG lastCode, bool outline) {
  TDibFont font;
  font.CreateFontExFrom("VX Test Fixed", size, 0, 0, outline ? 1 : 0, 32, lastCode);
  vxfuzz::Bytes none;
  const std::string name = "font" + std::to_string(size) + (outline ? "o" : "");
  // Written empty first just to get a path, which the font writer then fills.
  const std::string file = vxfuzz::WriteTempFile(name + ".dff", none.data(), 0);
  const std::string paletteFile = vxfuzz::WriteTempFile(name + "p.dff", none.data(), 0);
  font.SaveToFile(file.c_str());
  font.SavePaletteFormat(paletteFile.c_str());
  return {{name + ".dff", vxfuzz::Prefixed(0, vxfuzz::ReadWholeFile(file))},
          {name + "-palette.dff", vxfuzz::Prefixed(1, vxfuzz::ReadWholeFile(paletteFile))}};
}

}  // namespace

VX_FUZZ_SEEDS(DibFont)() {
  Seeds seeds = Fonts(8, 127, false);
  // The outlined font goes on past code 127, up to 140.
  for (auto& seed : Fonts(10, 140, true)) seeds.push_back(std::move(seed));
  return seeds;
}
