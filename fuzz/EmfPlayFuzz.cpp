// Enhanced metafiles: the bytes as a handle's bits, their header read and
// the records played into a rectangle of a small bitmap.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "MetafilePlayer.h"
#include "PlayCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(size), data);
  ENHMETAHEADER header;
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  const RECT rect{0, 0, 64, 64};
  PlayEnhMetaFile(PlayCanvas(), metafile, &rect);
  DeleteEnhMetaFile(metafile);
  return 0;
}
