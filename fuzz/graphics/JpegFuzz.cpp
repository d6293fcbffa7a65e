// Feeds any bytes to the JPEG reader (memo pictures, JPEG objects and
// libraries all decode through it) in both pixel formats and, when a picture
// comes out, encodes it again; and scaled down by the transform, as
// thumbnails decode.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "graphics/formats/JpegImage.h"
#include "platform/base/GlobalMemory.h"

VX_FUZZ_TARGET(Jpeg)(const uint8_t* data, size_t size) {
  TJpegImage image;
  if (!image.LoadFromBytes({data, size})) return 0;
  for (TJpegPixelFormat format : {TJpegPixelFormat::Bits24, TJpegPixelFormat::Bits8}) {
    image.PixelFormat = format;
    const HGLOBAL picture = image.ToPackedDib();
    if (picture == 0) continue;
    EncodeJpeg(picture, 75);
    GlobalFree(picture);
  }
  TJpegDecodeOptions scaled;
  scaled.ScaleDenom = 8 >> (size % 4);
  if (const HGLOBAL thumbnail = DecodeJpeg({data, size}, scaled); thumbnail != 0) GlobalFree(thumbnail);
  return 0;
}
