// Windows metafiles: the bytes as a handle's bits, played onto a small
// bitmap as they stand and placed into a rectangle.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "MetafilePlayer.h"

namespace {

// A memory DC on a 64 x 64 colour bitmap, made once.
HDC Canvas() {
  static const HDC dc = [] {
    const HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, CreateBitmap(64, 64, 1, 32, nullptr));
    return memory;
  }();
  return dc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HMETAFILE metafile = SetMetaFileBitsEx(UINT(size), data);
  PlayMetaFile(Canvas(), metafile);
  DeleteMetaFile(metafile);
  const PlaceableMetaHeader box{0, 0, 1000, 1000, 1440};
  const RECT rect{0, 0, 64, 64};
  PlayWindowsMetafile(Canvas(), data, size, &box, &rect);
  return 0;
}
