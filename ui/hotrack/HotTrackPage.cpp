#include "ui/hotrack/HotTrackPage.h"

#include <algorithm>
#include <cstring>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/regions/Region.h"

namespace {

TDibTrackRegion ReadRegion(const BYTE* record) {
  TDibTrackRegion region;
  region.Rect = {le::GetI32(record), le::GetI32(record + 4), le::GetI32(record + 8), le::GetI32(record + 12)};
  const char* id = reinterpret_cast<const char*>(record + 16);
  region.ID.assign(id, strnlen(id, kDibTrackIdSize));
  return region;
}

void WriteRegion(BYTE* record, const TDibTrackRegion& region) {
  le::Put32(record, std::uint32_t(region.Rect.left));
  le::Put32(record + 4, std::uint32_t(region.Rect.top));
  le::Put32(record + 8, std::uint32_t(region.Rect.right));
  le::Put32(record + 12, std::uint32_t(region.Rect.bottom));
  std::memset(record + 16, 0, kDibTrackIdSize);
  std::memcpy(record + 16, region.ID.data(), std::min(region.ID.size(), kDibTrackIdSize));
}

}  // namespace

TDibTrackResult ReadDibTrackPage(const BYTE* bytes, SIZE_T size, TDibTrackPage& page) {
  if (bytes == nullptr || size < kDibTrackHeaderSize) return TDibTrackResult::Truncated;
  if (le::Get32(bytes) != DIBTRACK_SIGNATURE) return TDibTrackResult::WrongSignature;
  const SIZE_T count = le::Get16(bytes + 12);
  const BYTE* position = bytes + kDibTrackHeaderSize;
  SIZE_T left = size - kDibTrackHeaderSize;
  HGLOBAL color = 0;
  HGLOBAL alpha = 0;
  const DWORD bits = LoadDibExFromBuffer(position, left, color, alpha);
  if (bits == 0) return TDibTrackResult::BadPicture;
  std::unique_ptr<TDibBaseObj> picture(MakeDibObject(bits, color, alpha));
  if (!picture || dibGetHandle(picture.get()) == 0) return TDibTrackResult::BadPicture;
  if (left / kDibTrackRegionSize < count) return TDibTrackResult::Truncated;
  std::vector<TDibTrackRegion> regions;
  regions.reserve(count);
  for (SIZE_T i = 0; i < count; ++i) regions.push_back(ReadRegion(position + i * kDibTrackRegionSize));
  page.Picture = std::move(picture);
  page.Regions = std::move(regions);
  return TDibTrackResult::Ok;
}

TDibTrackResult ReadDibTrackBlock(HGLOBAL block, TDibTrackPage& page) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return TDibTrackResult::Truncated;
  const TDibTrackResult result = ReadDibTrackPage(bytes, GlobalSize(block), page);
  GlobalUnlock(block);
  return result;
}

std::vector<BYTE> WriteDibTrackPage(TDibBaseObj* picture, const std::vector<TDibTrackRegion>& regions) {
  if (picture == nullptr || regions.size() > 0xFFFF) return {};
  const HGLOBAL color = dibGetHandle(picture);
  const HGLOBAL alpha = dibGetAlphaHandle(picture);
  const DWORD room = GetDEXSize(color, alpha);
  if (room == 0) return {};
  std::vector<BYTE> bytes(kDibTrackHeaderSize + room);
  le::Put32(bytes.data(), DIBTRACK_SIGNATURE);
  le::Put16(bytes.data() + 12, std::uint16_t(regions.size()));
  const DWORD dexSize = SaveDibExToBuffer(bytes.data() + kDibTrackHeaderSize, room, color, alpha);
  if (dexSize == 0) return {};
  bytes.resize(kDibTrackHeaderSize + dexSize + regions.size() * kDibTrackRegionSize);
  BYTE* record = bytes.data() + kDibTrackHeaderSize + dexSize;
  for (const TDibTrackRegion& region : regions) {
    WriteRegion(record, region);
    record += kDibTrackRegionSize;
  }
  return bytes;
}

HGLOBAL WriteDibTrackBlock(TDibBaseObj* picture, const std::vector<TDibTrackRegion>& regions) {
  const std::vector<BYTE> bytes = WriteDibTrackPage(picture, regions);
  return bytes.empty() ? 0 : BlockOfBytes(bytes);
}

const TDibTrackRegion* DibTrackRegionAt(const std::vector<TDibTrackRegion>& regions, int x, int y) {
  const POINT point{x, y};
  for (const TDibTrackRegion& region : regions)
    if (PtInRect(&region.Rect, point)) return &region;
  return nullptr;
}
