// Bitmap fonts: the first byte picks the layout (even, the font file; odd,
// the palette layout), the rest is the file. A font that loads writes a
// line of text.
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"

VX_FUZZ_TARGET(DibFont)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const bool palette = input.Byte() & 1;
  TMemoryStream stream;
  if (input.RestSize() > 0) stream.WriteBuffer(input.Rest(), std::int32_t(input.RestSize()));
  stream.SetPosition(0);
  TDibFont font;
  if (!(palette ? font.LoadPaletteFormat(stream) : font.LoadFromStream(stream))) return 0;
  static const char kText[] = "Ab\xE1 g!\x7F\xFF";
  TDib24Bits target;
  target.SetSize(48, 24);
  font.WriteText24(kText, sizeof kText - 1, &target, -3, 2);
  TDib8Bits target8;
  target8.SetSize(48, 24);
  const RECT rect{0, 0, 40, 20};
  font.DrawText8(kText, sizeof kText - 1, 0, &target8, rect);
  font.TextWidth(kText, sizeof kText - 1);
  return 0;
}
