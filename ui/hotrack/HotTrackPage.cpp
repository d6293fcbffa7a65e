/*
 * Converts between the bytes of a page block and a TDibTrackPage, and finds the region under a
 * point. Reading runs inside ResultOfRead, where a failed check is turned into a result code, with
 * the exact check left in LastRefusal. The block functions wrap the byte functions with the global
 * memory handling. Fields are read in stored order, because the region records start where the
 * picture ends.
 */
#include "ui/hotrack/HotTrackPage.h"

#include <algorithm>
#include <cstring>

#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"
#include "platform/gdi/regions/Region.h"

namespace {

TDibTrackRegion ReadRegion(const BYTE* record) {
  TDibTrackRegion region;
  region.Rect = {le::GetI32(record), le::GetI32(record + 4), le::GetI32(record + 8), le::GetI32(record + 12)};
  const char* id = reinterpret_cast<const char*>(record + 16);
  // The ID field has no terminator when it is full, so the search for NUL stops after 21 bytes.
  region.ID.assign(id, strnlen(id, kDibTrackIdSize));
  return region;
}

using EDibTrackFormat = EReadRefusal<TDibTrackGuard>;
using TDibTrackCursor = TByteCursor<EDibTrackFormat, TDibTrackGuard::Cut>;

// Runs a read: Ok, or the result the check that refused it stands for.
template <class Read>
TDibTrackResult ResultOfRead(Read&& read) {
  if (RefusedAsFalse<TDibTrackGuard>([&] {
        read();
        return true;
      }))
    return TDibTrackResult::Ok;
  switch (LastRefusal<TDibTrackGuard>()) {
    case TDibTrackGuard::Signature:
      return TDibTrackResult::WrongSignature;
    case TDibTrackGuard::Picture:
      return TDibTrackResult::BadPicture;
    // Header and Cut both mean too few bytes.
    default:
      return TDibTrackResult::Truncated;
  }
}

void WriteRegion(BYTE* record, const TDibTrackRegion& region) {
  le::Put32(record, std::uint32_t(region.Rect.left));
  le::Put32(record + 4, std::uint32_t(region.Rect.top));
  le::Put32(record + 8, std::uint32_t(region.Rect.right));
  le::Put32(record + 12, std::uint32_t(region.Rect.bottom));
  // Zeroing the field first ends a shorter ID with NUL; one of 25 characters is cut to 21 and
  // fills it.
  std::memset(record + 16, 0, kDibTrackIdSize);
  std::memcpy(record + 16, region.ID.data(), std::min(region.ID.size(), kDibTrackIdSize));
}

}  // namespace

TDibTrackResult ReadDibTrackPage(const BYTE* bytes, SIZE_T size, TDibTrackPage& page) {
  // Drops the refusal of an earlier read, so that LastRefusal gives None after a good one.
  TRefusal<TDibTrackGuard>::Clear();
  return ResultOfRead([&] {
    TDibTrackCursor in(bytes, size);
    in.Need(kDibTrackHeaderSize, TDibTrackGuard::Header);
    if (in.U32() != DIBTRACK_SIGNATURE) throw EDibTrackFormat("no page signature", TDibTrackGuard::Signature);
    in.Skip(8);
    const SIZE_T count = in.U16();
    std::unique_ptr<TDibBaseObj> picture = TakeDibObjectAt(in, TDibTrackGuard::Picture);
    // Checked before reserving, since the count comes from the data: 4 regions need 148 bytes
    // after the picture.
    in.NeedEach(count, kDibTrackRegionSize, TDibTrackGuard::Cut);
    std::vector<TDibTrackRegion> regions;
    regions.reserve(count);
    for (SIZE_T i = 0; i < count; ++i) regions.push_back(ReadRegion(in.Bytes(kDibTrackRegionSize)));
    // Moved in only after the last check, which keeps the caller's page unchanged on a refusal.
    page.Picture = std::move(picture);
    page.Regions = std::move(regions);
  });
}

TDibTrackResult ReadDibTrackBlock(HGLOBAL block, TDibTrackPage& page) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) {
    Refuse(TDibTrackGuard::Header);
    return TDibTrackResult::Truncated;
  }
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
  // room is the size allowed for the picture; the vector is resized below to what was really
  // written. Its zero fill supplies the eight header bytes that the reader skips.
  std::vector<BYTE> bytes(kDibTrackHeaderSize + room);
  le::Put32(bytes.data(), DIBTRACK_SIGNATURE);
  le::Put16(bytes.data() + 12, std::uint16_t(regions.size()));
  const DWORD dexSize = SaveDibExToBuffer(bytes.data() + kDibTrackHeaderSize, room, color, alpha);
  if (dexSize == 0) return {};
  bytes.resize(kDibTrackHeaderSize + dexSize + regions.size() * kDibTrackRegionSize);
  // Taken after the resize, which may move the storage.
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

// The result points into the given vector, so it may dangle once that vector changes.
const TDibTrackRegion* DibTrackRegionAt(const std::vector<TDibTrackRegion>& regions, int x, int y) {
  const POINT point{x, y};
  for (const TDibTrackRegion& region : regions)
    if (PtInRect(&region.Rect, point)) return &region;
  return nullptr;
}
