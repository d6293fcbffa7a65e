// Enhanced metafiles: the bytes as a handle's bits, their header read and
// the records played into a rectangle of a small bitmap.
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
  const HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(size), data);
  ENHMETAHEADER header;
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  const RECT rect{0, 0, 64, 64};
  PlayEnhMetaFile(Canvas(), metafile, &rect);
  DeleteEnhMetaFile(metafile);
  return 0;
}
