// JPEG files as memo pictures are decoded: into a 24-bit packed DIB.
#include "FuzzSupport.h"
#include "GlobalMemory.h"
#include "JpegDib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HGLOBAL block = JpegToPackedDib(data, size);
  if (block != 0) GlobalFree(block);
  return 0;
}
