// Inflates any bytes to the end of their zlib stream, as the blob reader of
// the lesson program does with memo values.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "graphics/formats/ZlibBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> out;
  TInflater({data, size}).ReadToEnd(out);
  return 0;
}
