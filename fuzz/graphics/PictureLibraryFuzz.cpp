// Picture libraries: the library checks, and each of the first items read
// as blocks, as a DIB object and as a BMP file image.
#include <algorithm>
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/GlobalMemory.h"

namespace {

constexpr LONG kMaxItems = 8;

}  // namespace

VX_FUZZ_TARGET(PictureLibrary)(const std::uint8_t* data, std::size_t size) {
  const std::string path = vxfuzz::WriteTempFile("pictures.dil", data, size);
  ValidDibLib(path.c_str());
  const LONG count = LONG(std::min<DWORD>(LibDibCount(path.c_str()), kMaxItems));
  // Item 0 and one past the last are asked for too: both must fail soundly.
  for (LONG n = 0; n <= count + 1; ++n) {
    HGLOBAL color = 0, alpha = 0;
    if (GetDibFromLib(path.c_str(), n, color, alpha) != 0) {
      GlobalFree(color);
      if (alpha != 0) GlobalFree(alpha);
    }
    const HGLOBAL bitmap = GetDibBitmap(path.c_str(), n);
    if (bitmap != 0) GlobalFree(bitmap);
    std::unique_ptr<TDibBaseObj> picture(DibObjectFromLib(path.c_str(), n));
    TMemoryStream stream;
    GetDibToStream(&stream, path.c_str(), n);
  }
  return 0;
}
