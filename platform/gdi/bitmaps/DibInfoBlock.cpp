/*
 * Copies a DIB's header and table out of a byte block of known size. Read works out the table's
 * length from the header, checks that it fits, and lets ReadDibLayout judge the aligned copy. The
 * object's fields change only once all of that has succeeded, so a failed Read keeps the earlier
 * contents.
 */
#include "platform/gdi/bitmaps/DibInfoBlock.h"

#include <cstring>
#include <utility>

#include "platform/base/BitmapHeaders.h"
#include "platform/gdi/bitmaps/DibFormat.h"

namespace {

// Bytes of masks and colour entries between the header and the rows.
bool TableSize(const BITMAPINFOHEADER& h, UINT usage, std::size_t& out) {
  const std::size_t entry = usage == DIB_PAL_COLORS ? 2 : 4;
  std::size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == kBitmapInfoHeaderSize ? 12 : 0;
  std::size_t colors = h.biClrUsed;
  if (h.biBitCount <= 8) {
    const std::size_t full = std::size_t(1) << h.biBitCount;
    if (colors == 0) colors = full;
    if (colors > full) return false;
  } else if (colors > 256) {
    return false;
  }
  out = masks + colors * entry;
  return true;
}

}  // namespace

bool DibInfoBlock::Read(const BYTE* bytes, std::size_t size, UINT usage) {
  BITMAPINFOHEADER h;
  if (bytes == nullptr || !ReadBitmapInfoHeader(bytes, size, h)) return false;
  if (h.biSize < kBitmapInfoHeaderSize || h.biSize > size || h.biBitCount > 32) return false;
  std::size_t table = 0;
  // biSize is already known to be at most size, so this subtraction cannot wrap.
  if (!TableSize(h, usage, table) || table > size - h.biSize) return false;
  const std::size_t infoSize = h.biSize + table;
  // Rounded up to whole words plus a spare one: 1064 bytes take 267.
  std::vector<std::uint32_t> storage((infoSize + 3) / 4 + 1, 0);
  std::memcpy(storage.data(), bytes, infoSize);
  DibLayout layout;
  if (!ReadDibLayout(reinterpret_cast<const BITMAPINFO*>(storage.data()), usage, nullptr, layout))
    return false;
  storage_ = std::move(storage);
  infoSize_ = infoSize;
  imageSize_ = layout.ImageSize();
  return true;
}
