/*
 * Makes BMP seeds of 8, 24 and 1 bit a pixel, each set once for either reader of the BMP target.
 * The 8-bit and 24-bit files come from the DIB writer and the 1-bit one from TBitmap's own stream
 * writer.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedPictures.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace {

vxfuzz::Bytes BitmapFile(TPixelFormat format) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(format);
  // Six pixels at 1 bit fill less than one byte of a row, which BMP pads to four.
  bitmap.SetSize(6, 3);
  bitmap.Canvas()->SetPixels(1, 0, clRed);
  bitmap.Canvas()->SetPixels(5, 2, clBlack);
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  return vxfuzz::Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

}  // namespace

VX_FUZZ_SEEDS(Bmp)() {
  Seeds seeds;
  for (std::uint8_t reader : {0, 1}) {
    const std::string prefix = reader == 0 ? "dib-" : "tbitmap-";
    seeds.emplace_back(prefix + "8bit.bmp", Prefixed(reader, BmpImage(*Picture(8, 9, 5))));
    seeds.emplace_back(prefix + "24bit.bmp", Prefixed(reader, BmpImage(*Picture(24, 7, 4))));
    seeds.emplace_back(prefix + "1bit.bmp", Prefixed(reader, BitmapFile(pf1bit)));
  }
  return seeds;
}
