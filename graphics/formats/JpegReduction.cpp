/*
 * Encodes the object's block to JPEG in memory, decodes it again with a palette and wraps the
 * result in a new object. The caller's pointer is replaced only at the last step, so every earlier
 * failure leaves it untouched.
 */
#include "graphics/formats/JpegReduction.h"

#include <cstring>

#include "graphics/dib/DibObj.h"
#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/JpegImage.h"

bool ReduceTo8Bit(std::unique_ptr<TDibBaseObj>& dib) {
  if (!dib) return false;
  if (dib->BytesPerPixel == 1) return true;
  if (!dib->HasImage()) return false;
  TJpegImage image;
  image.CompressionQuality = 100;
  image.Performance = TJpegPerformance::BestQuality;
  if (!image.Compress(dib->Handle)) return false;
  image.PixelFormat = TJpegPixelFormat::Bits8;
  const HGLOBAL packed = image.ToPackedDib();
  if (!packed) return false;
  std::unique_ptr<TDibBaseObj> reduced(MakeDibObject(8, packed, 0));
  if (!reduced || !reduced->HasImage() || reduced->Width != dib->Width || reduced->Height != dib->Height)
    return false;
  if (dib->AlphaDib && dib->AlphaDib->HasImage()) {
    reduced->CreateAlphaChannel();
    // The copy below takes its length from the old plane, so the new one must have the same size.
    if (!reduced->AlphaDib || reduced->AlphaDib->DibSize != dib->AlphaDib->DibSize) return false;
    std::memcpy(reduced->AlphaDib->DibData, dib->AlphaDib->DibData, std::size_t(dib->AlphaDib->DibSize));
  }
  dib = std::move(reduced);
  return true;
}
