#include "graphics/formats/PackedDibCheck.h"

#include <cstring>
#include <limits>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/ByteCursor.h"

namespace {

constexpr std::int64_t kMaxImageBytes = std::numeric_limits<LONG>::max();
constexpr DWORD kFullTable = 256;
// biClrUsed sits at byte 32 of the header.
constexpr std::size_t kClrUsedOffset = 32;

bool UncompressedDepth(WORD bitCount) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

// Entries a table of this depth can index: 2, 16 or 256; 0 above 8 bits.
DWORD IndexedEntries(WORD bitCount) { return bitCount <= 8 ? DWORD(1) << bitCount : 0; }

// biClrUsed, or the whole table when it is 0 (none above 8 bits, where a
// given count is a table for palette devices). A table longer than the pixels
// can index, or than 256 entries above 8 bits, is refused (false): the system
// copies tables into fixed 256-entry tables.
bool DeclaredEntries(const BITMAPINFOHEADER& header, DWORD& entries) {
  const DWORD indexed = IndexedEntries(header.biBitCount);
  entries = header.biClrUsed == 0 ? indexed : header.biClrUsed;
  return entries <= (indexed == 0 ? kFullTable : indexed);
}

using EPackedDibFormat = EReadRefusal<TPackedDibGuard>;
// Every field is read after the whole header is known to be there.
using TDibCursor = TByteCursor<EPackedDibFormat, TPackedDibGuard::Header>;

// The fields of the header that decide where the table and the rows lie.
BITMAPINFOHEADER ReadHeader(TDibCursor& in) {
  in.Need(kBitmapInfoHeaderSize, TPackedDibGuard::Header);
  BITMAPINFOHEADER header{};
  header.biSize = in.U32();
  header.biWidth = in.I32();
  header.biHeight = in.I32();
  in.Skip(2);  // planes
  header.biBitCount = in.U16();
  header.biCompression = in.U32();
  in.Skip(12);  // image size and resolution
  header.biClrUsed = in.U32();
  in.Skip(4);  // important colours
  return header;
}

TPackedDibLayout LayoutOf(const BYTE* block, std::size_t size) {
  using enum TPackedDibGuard;
  TDibCursor in(block, size);
  const BITMAPINFOHEADER header = ReadHeader(in);
  if (header.biSize != kBitmapInfoHeaderSize) throw EPackedDibFormat("a header of another size", HeaderSize);
  if (!UncompressedDepth(header.biBitCount)) throw EPackedDibFormat("a depth it cannot take", Depth);
  if (header.biCompression != BI_RGB) throw EPackedDibFormat("compressed rows", Compression);
  if (header.biWidth <= 0 || header.biHeight <= 0) throw EPackedDibFormat("no pixels", Dimensions);
  const std::int64_t rowBytes = DibRowBytes(header.biBitCount, header.biWidth);
  if (rowBytes < 0 || rowBytes * header.biHeight > kMaxImageBytes)
    throw EPackedDibFormat("an image past 2 GB", ImageSize);
  DWORD entries = 0;
  if (!DeclaredEntries(header, entries))
    throw EPackedDibFormat("more colours than the pixels index", ColorTable);
  in.Need(4 * std::size_t(entries) + std::size_t(rowBytes * header.biHeight), Truncated);
  TPackedDibLayout layout;
  layout.Width = header.biWidth;
  layout.Height = header.biHeight;
  layout.BitCount = header.biBitCount;
  layout.PaletteEntries = entries;
  layout.DataOffset = kBitmapInfoHeaderSize + 4 * std::size_t(entries);
  layout.AlignWidth = LONG(rowBytes);
  layout.ImageSize = LONG(rowBytes * header.biHeight);
  return layout;
}

// Unlocks on every path out of PreparePackedDib.
class BlockLock final {
 public:
  explicit BlockLock(HGLOBAL block) : block_(block), bytes_(static_cast<BYTE*>(GlobalLock(block))) {}
  ~BlockLock() {
    if (bytes_ != nullptr) GlobalUnlock(block_);
  }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;
  BYTE* Bytes() const { return bytes_; }

 private:
  HGLOBAL block_;
  BYTE* bytes_;
};

bool WidenPalette(HGLOBAL block, std::size_t oldSize, TPackedDibLayout& layout) {
  const std::size_t missing = 4 * std::size_t(kFullTable - layout.PaletteEntries);
  if (GlobalReAlloc(block, oldSize + missing, GMEM_MOVEABLE) == 0) return false;
  BlockLock lock(block);
  BYTE* bytes = lock.Bytes();
  if (bytes == nullptr) return false;
  const std::size_t oldData = layout.DataOffset;
  std::memmove(bytes + oldData + missing, bytes + oldData, oldSize - oldData);
  std::memset(bytes + oldData, 0, missing);
  le::Put32(bytes + kClrUsedOffset, 0);
  layout.PaletteEntries = kFullTable;
  layout.DataOffset = oldData + missing;
  return true;
}

}  // namespace

std::int64_t DibRowBytes(std::int64_t bitsPerPixel, std::int64_t width) {
  if (width < 0 || bitsPerPixel <= 0) return -1;
  const std::int64_t bytes = (bitsPerPixel * width + 31) / 32 * 4;
  return bytes > kMaxImageBytes ? -1 : bytes;
}

bool CheckPackedDib(const BYTE* block, std::size_t size, TPackedDibLayout& layout) {
  TRefusal<TPackedDibGuard>::Clear();
  return RefusedAsFalse<TPackedDibGuard>([&] {
    layout = LayoutOf(block, size);
    return true;
  });
}

bool PreparePackedDib(HGLOBAL block, TPackedDibLayout& layout) {
  const std::size_t size = GlobalSize(block);
  {
    BlockLock lock(block);
    if (lock.Bytes() == nullptr || !CheckPackedDib(lock.Bytes(), size, layout)) return false;
  }
  if (layout.BitCount != 8 || layout.PaletteEntries >= kFullTable) return true;
  return WidenPalette(block, size, layout);
}
