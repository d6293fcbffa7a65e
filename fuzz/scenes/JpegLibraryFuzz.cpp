// JPEG library files from arbitrary bytes: the first entries, the count and
// the last slot of the offset table read, decoded into packed DIBs and into
// 8-bit pictures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "scenes/jpeg/JpegLibrary.h"

VX_FUZZ_TARGET(JpegLibrary)(const std::uint8_t* data, std::size_t size) {
  const std::string path = vxfuzz::WriteTempFile("pictures.jpl", data, size);
  for (const std::int32_t k : {0, 1, 2, 5000, 5001}) {
    std::string name;
    const std::unique_ptr<TJpegImage> image = vxscene::LoadJPEGFromLibrary(path, k, &name);
    const HGLOBAL dib = vxscene::JPEGToDIB(image.get(), TJpegPixelFormat::Bits24);
    if (dib != 0) GlobalFree(dib);
    vxscene::DibFromJpegLibrary(path, k);
  }
  return 0;
}
