// JPEG library files from arbitrary bytes: the first entries, the count and
// the last slot of the offset table read and decoded into 8-bit pictures.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "DibObj.h"
#include "JpegLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/vx_jpeg_library_fuzz_" + std::to_string(getpid()) + ".jpl";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (std::int32_t k : {0, 1, 2, 5000, 5001}) {
    std::string name;
    vxscene::LoadJPEGFromLibrary(path, k, &name);
    vxscene::DibFromJpegLibrary(path, k);
  }
  return 0;
}
