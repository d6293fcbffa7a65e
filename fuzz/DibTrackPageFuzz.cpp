// Feeds any bytes to the picture page reader and writes what it reads
// back out.
#include <cstddef>
#include <cstdint>

#include "HotTrackPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDibTrackPage page;
  if (ReadDibTrackPage(data, size, page) != TDibTrackResult::Ok) return 0;
  WriteDibTrackPage(page.Picture.get(), page.Regions);
  return 0;
}
