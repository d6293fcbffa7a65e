// DEX images: from a buffer (images back to back), from a stream, and as
// DIB objects.
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"

namespace {

// Either handle may be 0, as an image need not come with an alpha plane.
void FreeBlocks(HGLOBAL color, HGLOBAL alpha) {
  if (color != 0) GlobalFree(color);
  if (alpha != 0) GlobalFree(alpha);
}

}  // namespace

VX_FUZZ_TARGET(Dex)(const std::uint8_t* data, std::size_t size) {
  // The buffer loader has to move both of these past each image it reads, as nothing else in the
  // loop does; the loop ends at the first load that returns 0.
  const BYTE* at = data;
  SIZE_T left = size;
  HGLOBAL color = 0, alpha = 0;
  while (LoadDibExFromBuffer(at, left, color, alpha) != 0) FreeBlocks(color, alpha);
  TMemoryStream stream;
  if (size > 0) stream.WriteBuffer(data, std::int32_t(size));
  // Back to the start after writing; the stream loader is then called once, so it reads no second
  // image.
  stream.SetPosition(0);
  if (LoadDibExFromStream(&stream, color, alpha) != 0) FreeBlocks(color, alpha);
  std::unique_ptr<TDibBaseObj> picture(DibObjectFromBuffer(data, size));
  if (picture && picture->Width > 0) picture->GetPixelEx(picture->Width - 1, picture->Height - 1);
  return 0;
}
