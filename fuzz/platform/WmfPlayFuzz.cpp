// Windows metafiles: the bytes as a handle's bits, played onto a small
// bitmap as they stand and placed into a rectangle; and, where they start
// with a placeable header, the rest placed by the box it names.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "platform/metafile/MetafilePlayer.h"
#include "testsupport/platform/DibCanvas.h"

VX_FUZZ_TARGET(WmfPlay)(const std::uint8_t* data, std::size_t size) {
  DibCanvas canvas(64, 64);
  const HMETAFILE metafile = SetMetaFileBitsEx(UINT(size), data);
  PlayMetaFile(canvas.dc(), metafile);
  DeleteMetaFile(metafile);
  const PlaceableMetaHeader box{0, 0, 1000, 1000, 1440};
  const RECT rect{0, 0, 64, 64};
  PlayWindowsMetafile(canvas.dc(), data, size, &box, &rect);
  PlaceableMetaHeader placed;
  if (ReadPlaceableMetaHeader(data, size, placed))
    PlayWindowsMetafile(canvas.dc(), data + kPlaceableHeaderSize, size - kPlaceableHeaderSize, &placed,
                        &rect);
  return 0;
}
