// The picture page block: any bytes to the page reader, as a plain block and
// as a global block, and what it reads written back out.
#include "fuzz/FuzzTargets.h"
#include "platform/base/GlobalMemory.h"
#include "ui/hotrack/HotTrackPage.h"

VX_FUZZ_TARGET(DibTrackPage)(const std::uint8_t* data, std::size_t size) {
  TDibTrackPage page;
  if (ReadDibTrackPage(data, size, page) != TDibTrackResult::Ok) return 0;
  const HGLOBAL block = WriteDibTrackBlock(page.Picture.get(), page.Regions);
  if (block == 0) return 0;
  TDibTrackPage again;
  ReadDibTrackBlock(block, again);
  GlobalFree(block);
  return 0;
}
