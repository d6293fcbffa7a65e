/*
 * Draws one 19 by 11 picture, unpacks it to RGB bytes and has the JPEG library encode it in the
 * kind asked for.
 */
#include "fuzz/graphics/SeedJpegs.h"

#include "fuzz/graphics/SeedPictures.h"

// After the platform headers: the codec's header defines TRUE and FALSE.
#include "testsupport/graphics/CodecJpeg.h"

namespace vxfuzz {

Bytes JpegOf(JpegKind kind) {
  const auto picture = Picture(24, 19, 11);
  std::vector<unsigned char> rgb;
  for (LONG y = 0; y < picture->Height; ++y)
    for (LONG x = 0; x < picture->Width; ++x) {
      const COLORREF color = picture->GetPixelEx(x, y);
      // Rows follow each other without padding, so the picture comes to 19 * 11 * 3 = 627 bytes.
      rgb.insert(rgb.end(), {GetRValue(color), GetGValue(color), GetBValue(color)});
    }
  TJpegRecipe recipe{int(picture->Width), int(picture->Height)};
  // With neither flag set the result is the baseline kind.
  recipe.Progressive = kind == JpegKind::kProgressive;
  recipe.Grey = kind == JpegKind::kGray;
  return CodecJpeg(recipe, rgb.data());
}

}  // namespace vxfuzz
