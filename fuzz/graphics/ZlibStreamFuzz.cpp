// Inflates any bytes to the end of their zlib stream, as the blob reader of
// the lesson program does with memo values.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "graphics/formats/ZlibBlock.h"

VX_FUZZ_TARGET(ZlibStream)(const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> out;
  TInflater({data, size}).ReadToEnd(out);
  return 0;
}
