// Enhanced metafiles: the bytes as a handle's bits, their header read and
// the records played into a rectangle of a small bitmap.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "platform/metafile/MetafilePlayer.h"
#include "testsupport/platform/DibCanvas.h"

VX_FUZZ_TARGET(EmfPlay)(const std::uint8_t* data, std::size_t size) {
  DibCanvas canvas(64, 64);
  const HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(size), data);
  ENHMETAHEADER header;
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  const RECT rect{0, 0, 64, 64};
  PlayEnhMetaFile(canvas.dc(), metafile, &rect);
  DeleteEnhMetaFile(metafile);
  return 0;
}
