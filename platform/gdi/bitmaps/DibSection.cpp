/*
 * Creates bitmap objects of two kinds and moves pixels in and out of them. A packed bitmap keeps
 * DIB rows in the same allocation as the object, while a device bitmap keeps 32-bit pixels in a
 * surface; ReadRow and WriteRows hide the difference behind 0x00RRGGBB rows. The creation
 * functions check the size first, build the object under Guarded and register it to get a handle.
 * SetDIBits and GetDIBits convert between a bitmap and the caller's rows one row at a time.
 */
#include "platform/gdi/bitmaps/DibSection.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/gdi/bitmaps/DibFormat.h"

namespace {

// Bitmaps of more pixels than this (a gigabyte at 32 bits) are refused, as
// is any whose memory cannot be had.
constexpr long long kMaxPixels = 1LL << 28;

// Taking long long keeps the product from overflowing. 16384 x 16384 is exactly the limit and
// passes; 32768 x 32768 does not. Zero passes too, so callers deal with empty sizes themselves.
bool SizeAllowed(long long width, long long height) {
  return width >= 0 && height >= 0 && width <= 32768 && height <= 32768 && width * height <= kMaxPixels;
}

// Runs a bitmap constructor; a failed allocation makes no bitmap.
template <typename Make>
HBITMAP Guarded(Make&& make) {
  // Only std::bad_alloc becomes a zero handle; any other exception goes on to the caller.
  try {
    return make();
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

// Where a packed bitmap's pixels start in its block: as aligned as malloc
// would have placed them on their own.
constexpr std::size_t kBitsOffset = (sizeof(BitmapObject) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);

// A packed bitmap of `layout`, its pixels zeroed as they are made unless the
// caller fills them whole first.
std::unique_ptr<BitmapObject> NewPackedBitmapObject(DibLayout layout, bool cleared) {
  // Taken before the layout is moved into the bitmap below, and needed first because it decides
  // how much memory the object's own allocation gets.
  const std::size_t bitsSize = layout.ImageSize();
  std::unique_ptr<BitmapObject> bitmap(new (bitsSize, cleared) BitmapObject);
  // The pixels lie in the object's own block, so they live as long as it does and must not be
  // freed separately.
  bitmap->bits = reinterpret_cast<BYTE*>(bitmap.get()) + kBitsOffset;
  bitmap->bitsSize = bitsSize;
  bitmap->bitsPixel = layout.bitCount;
  bitmap->layout = std::move(layout);
  return bitmap;
}

std::vector<PALETTEENTRY> PaletteOf(HDC dc) {
  // No DC, as for a decoder's own bitmaps: no look-up under the table's lock.
  if (dc == 0) return {};
  const DcObject* dcObject = FindDc(dc);
  return dcObject != nullptr ? CurrentPalette(*dcObject).entries : std::vector<PALETTEENTRY>{};
}

bool IsMonochromeTarget(HDC dc) {
  const DcObject* dcObject = FindDc(dc);
  if (dcObject == nullptr) return false;
  const BitmapObject* bitmap = CurrentBitmap(*dcObject);
  return bitmap != nullptr && bitmap->Monochrome();
}

std::unique_ptr<BitmapObject> NewDeviceBitmap(int width, int height) {
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->surface.Resize(width, height);
  bitmap->bitsPixel = 32;
  return bitmap;
}

// Row y of the bitmap takes the first `width` pixels of a DIB row;
// `buffer` holds a row of the bitmap.
void StoreDibRow(BitmapObject& bitmap, int y, const DibLayout& layout, const BYTE* row, int width,
                 std::vector<std::uint32_t>& buffer) {
  DecodeDibRow(layout, row, 0, width, buffer.data());
  bitmap.WriteRows(RECT{0, y, width, y + 1}, PixelRows{buffer.data(), y, bitmap.Width()});
}

// Rows of a DDB handed to CreateBitmap are WORD aligned.
void FillFromWordAlignedRows(BitmapObject& bitmap, int bitCount, const BYTE* bits) {
  // Three 24-bit pixels are 72 bits, which round up to five WORDs or 10 bytes, where a DIB row
  // would take 12.
  const std::size_t stride = ((std::size_t(bitmap.Width()) * bitCount + 15) / 16) * 2;
  DibLayout source;
  source.width = bitmap.Width();
  source.height = bitmap.Height();
  source.topDown = true;
  source.bitCount = bitCount;
  source.stride = stride;
  // The colours serve 1-bit rows, with 0 as black and 1 as white. The masks serve 32-bit rows and
  // are the ones DecodeDibRow copies directly without scaling channels.
  source.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  source.masks[0] = 0xFF0000;
  source.masks[1] = 0xFF00;
  source.masks[2] = 0xFF;
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(bitmap.Width()));
  for (int y = 0; y < bitmap.Height(); ++y)
    StoreDibRow(bitmap, y, source, bits + stride * std::size_t(y), bitmap.Width(), buffer);
}

// The sixteen colours a 4-bit copy of a colour bitmap uses.
std::vector<RGBQUAD> VgaColors() {
  const std::uint32_t rgb[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                 0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<RGBQUAD> table;
  for (std::uint32_t c : rgb) table.push_back(RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0});
  return table;
}

}  // namespace

void BitmapObject::ReadRow(int y, int x, int count, std::uint32_t* out) const {
  if (Packed()) {
    DecodeDibRow(layout, bits + layout.RowOffset(y), x, count, out);
  } else {
    std::copy_n(surface.Row(y) + x, count, out);
  }
}

void BitmapObject::WriteRows(const RECT& rect, const PixelRows& from) {
  const int count = rect.right - rect.left;
  if (count <= 0) return;
  if (!Packed()) {
    for (int y = rect.top; y < rect.bottom; ++y) std::copy_n(from.Row(y), count, surface.Row(y) + rect.left);
    return;
  }
  // Only pixels whose colour changes are encoded again. Encoding loses detail: if entries 3 and 7
  // of a table hold the same colour, a pixel stored as 7 would come back as 3, because the nearest
  // colour search keeps the first match. It also spares that search for pixels left alone.
  std::vector<std::uint32_t> held(static_cast<std::size_t>(count));
  for (int y = rect.top; y < rect.bottom; ++y) {
    BYTE* row = bits + layout.RowOffset(y);
    ReadRow(y, rect.left, count, held.data());
    const std::uint32_t* drawn = from.Row(y);
    for (int i = 0; i < count; ++i)
      if (held[std::size_t(i)] != drawn[i]) EncodeDibPixel(layout, row, rect.left + i, drawn[i]);
  }
}

// calloc takes a large block as fresh pages the system zeroes when they are
// first touched: the part of a bitmap nothing draws on costs neither
// zero-filling nor page faults.
void* BitmapObject::operator new(std::size_t size, std::size_t bitsSize, bool cleared) {
  // The object must end before its pixels begin, and the sum below must not wrap to a small block.
  if (size > kBitsOffset || bitsSize > SIZE_MAX - kBitsOffset) throw std::bad_alloc();
  const std::size_t bytes = kBitsOffset + bitsSize;
  void* memory = cleared ? std::calloc(bytes, 1) : std::malloc(bytes);
  // Throwing rather than returning null keeps the constructor from running on no memory, and lets
  // Guarded turn the failure into a zero handle.
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

// The two-argument form hides the global operator new for this class, so plain allocations such as
// the one in NewDeviceBitmap need this one. They get no pixel bytes behind the object.
void* BitmapObject::operator new(std::size_t size) { return operator new(size, 0, false); }

std::unique_ptr<BitmapObject> NewPackedBitmap(int width, int height, int bitCount, bool topDown) {
  DibLayout layout;
  layout.width = width;
  layout.height = height;
  layout.topDown = topDown;
  layout.bitCount = bitCount;
  layout.stride = DibStride(width, bitCount);
  // Index 0 is black, so the zeroed pixels of a new monochrome bitmap start out black.
  if (bitCount == 1) layout.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  return NewPackedBitmapObject(std::move(layout), true);
}

int GetBitmapObject(const BitmapObject& bitmap, int size, void* out) {
  BITMAP bm;
  bm.bmWidth = bitmap.Width();
  bm.bmHeight = bitmap.Height();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = WORD(bitmap.bitsPixel);
  if (bitmap.dibSection) {
    bm.bmWidthBytes = LONG(bitmap.layout.stride);
    bm.bmBits = bitmap.bits;
  } else {
    // Reports WORD-aligned rows, the layout CreateBitmap takes, even where the stored rows are
    // longer: a monochrome bitmap 10 pixels wide gives 2 bytes here, though its packed rows take
    // 4.
    bm.bmWidthBytes = LONG(((std::size_t(bitmap.Width()) * bitmap.bitsPixel + 15) / 16) * 2);
  }
  // A null out asks for the size only. A DIB section answers with the full DIBSECTION when the
  // buffer has room for it and otherwise falls through to the plain BITMAP, as other bitmaps do.
  if (bitmap.dibSection && (out == nullptr || size >= int(sizeof(DIBSECTION)))) {
    if (out == nullptr) return int(sizeof(DIBSECTION));
    DIBSECTION ds;
    ds.dsBm = bm;
    ds.dsBmih = bitmap.header;
    // The real size replaces whatever the creator's header said, which may have been zero.
    ds.dsBmih.biSizeImage = DWORD(bitmap.bitsSize);
    if (bitmap.header.biCompression == BI_BITFIELDS) {
      for (int i = 0; i < 3; ++i) ds.dsBitfields[i] = bitmap.layout.masks[i];
    }
    std::memcpy(out, &ds, sizeof ds);
    return int(sizeof ds);
  }
  if (out == nullptr) return int(sizeof(BITMAP));
  if (size < int(sizeof(BITMAP))) return 0;
  std::memcpy(out, &bm, sizeof bm);
  return int(sizeof bm);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (!SizeAllowed(width, height)) return 0;
  if (width == 0 || height == 0) return DefaultMonoBitmap();
  const UINT depth = planes * bitsPerPixel;
  // Planes and bits count only as a product. Depth 1 is stored packed; 24 and 32 both become a
  // 32-bit device bitmap, and 24-bit input is widened as it is copied in.
  if (depth != 1 && depth != 24 && depth != 32) return 0;
  return Guarded([&] {
    std::unique_ptr<BitmapObject> bitmap =
        depth == 1 ? NewPackedBitmap(width, height, 1, true) : NewDeviceBitmap(width, height);
    if (bits != nullptr) FillFromWordAlignedRows(*bitmap, int(depth), static_cast<const BYTE*>(bits));
    return AddGdiObject(std::move(bitmap));
  });
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (FindDc(dc) == nullptr || !SizeAllowed(width, height)) return 0;
  if (width == 0 || height == 0) return DefaultMonoBitmap();
  return Guarded([&] {
    // The kind follows the bitmap now selected into dc, so a DC holding a monochrome bitmap yields
    // another monochrome one.
    if (IsMonochromeTarget(dc)) return AddGdiObject(NewPackedBitmap(width, height, 1, true));
    return AddGdiObject(NewDeviceBitmap(width, height));
  });
}

namespace {

HBITMAP MakeDibSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                       bool cleared) {
  // Cleared before any check, so each failure return below leaves the caller a null pointer.
  if (bits != nullptr) *bits = nullptr;
  std::vector<PALETTEENTRY> palette = PaletteOf(dc);
  DibLayout layout;
  if (section != 0 || !ReadDibLayout(info, usage, &palette, layout) ||
      !SizeAllowed(layout.width, layout.height))
    return 0;
  return Guarded([&] {
    if (layout.bitCount <= 8) {
      // A table shorter than the format allows is padded with black.
      layout.colors.resize(std::size_t(1) << layout.bitCount);
    }
    auto bitmap = NewPackedBitmapObject(std::move(layout), cleared);
    bitmap->dibSection = true;
    bitmap->header = info->bmiHeader;
    // Only the 40-byte header is kept, so its size field must say so even when the caller passed a
    // longer one.
    bitmap->header.biSize = kBitmapInfoHeaderSize;
    // Moving the unique_ptr on the next line hands over ownership without moving the object, so
    // this pointer stays good while the bitmap exists.
    if (bits != nullptr) *bits = bitmap->bits;
    return AddGdiObject(std::move(bitmap));
  });
}

}  // namespace

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
  return MakeDibSection(dc, info, usage, bits, section, true);
}

HBITMAP CreateDibSectionToFill(const BITMAPINFO* info, void** bits) {
  // The pixels are not zeroed here, so the caller has to write the whole image before anything
  // reads it.
  return MakeDibSection(0, info, DIB_RGB_COLORS, bits, 0, false);
}

int SetDIBits(HDC dc, HBITMAP handle, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  BitmapObject* bitmap = FindBitmap(handle);
  std::vector<PALETTEENTRY> palette = PaletteOf(dc);
  DibLayout layout;
  if (bitmap == nullptr || bits == nullptr || !ReadDibLayout(info, usage, &palette, layout)) return 0;
  const BYTE* source = static_cast<const BYTE*>(bits);
  const int width = std::min(layout.width, bitmap->Width());
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(bitmap->Width()));
  int copied = 0;
  for (UINT scan = 0; scan < scanLines; ++scan) {
    // Added as long long because startScan + scan could wrap as UINT and pass the height check.
    const long long line = (long long)startScan + scan;  // counted in the DIB's memory order
    if (line >= layout.height) break;
    const int y = layout.topDown ? int(line) : layout.height - 1 - int(line);
    // A row below the bitmap's end is skipped but still counted in the result. The source offset
    // uses scan rather than line, since bits points at the row numbered startScan.
    if (y >= 0 && y < bitmap->Height())
      StoreDibRow(*bitmap, y, layout, source + layout.stride * scan, width, buffer);
    ++copied;
  }
  return copied;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (header == nullptr) return 0;
  const std::optional<LONG> height = DibRows(header->biHeight);
  if (!height) return 0;
  // Size comes from header and the kind of bitmap from dc; info only describes the pixels copied
  // in afterwards.
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, header->biWidth, *height);
  if (bitmap == 0 || (init & CBM_INIT) == 0) return bitmap;
  if (info == nullptr || bits == nullptr) return bitmap;
  const std::optional<LONG> infoHeight = DibRows(info->bmiHeader.biHeight);
  // The handle is not returned on this path, so the bitmap has to be deleted here or it would
  // leak.
  if (!infoHeight || SetDIBits(dc, bitmap, 0, UINT(*infoHeight), bits, info, usage) == 0) {
    DeleteObject(bitmap);
    return 0;
  }
  return bitmap;
}

int GetDIBits(HDC dc, HBITMAP handle, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage) {
  BitmapObject* bitmap = FindBitmap(handle);
  if (bitmap == nullptr || info == nullptr || info->bmiHeader.biSize < kBitmapInfoHeaderSize) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    // Asked for the format only: the bitmap's own (a device bitmap counts as 32 bits).
    h.biWidth = bitmap->Width();
    h.biHeight = bitmap->Height();
    h.biPlanes = 1;
    h.biBitCount = WORD(bitmap->bitsPixel);
    h.biCompression = BI_RGB;
    // A positive biHeight describes bottom-up rows, and the size counts them with DWORD-aligned
    // strides.
    h.biSizeImage = DWORD(DibStride(bitmap->Width(), h.biBitCount) * std::size_t(bitmap->Height()));
    h.biClrUsed = 0;
    return bitmap->Height();
  }
  if (h.biBitCount <= 8) {
    // The caller's colour table is filled before the layout is read.
    const std::size_t count = std::size_t(1) << h.biBitCount;
    std::vector<RGBQUAD> table;
    if (bitmap->Packed() && bitmap->layout.bitCount == h.biBitCount) {
      // A packed bitmap of the same depth gives its own table, so its stored colours match entries
      // exactly instead of being moved to a nearest one.
      table = bitmap->layout.colors;
    } else if (h.biBitCount == 1) {
      table = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    } else if (h.biBitCount == 4) {
      table = VgaColors();
    } else {
      PALETTEENTRY entries[256];
      GetSystemPaletteEntries(dc, 0, UINT(count), entries);
      for (std::size_t i = 0; i < count; ++i)
        table.push_back(RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
    }
    table.resize(count);
    // Zero means a full table, so ReadDibLayout below takes in each entry just written. The
    // caller's block must have room for them all after the header: 1024 bytes at 8 bits.
    h.biClrUsed = 0;
    std::memcpy(reinterpret_cast<BYTE*>(info) + h.biSize, table.data(), count * sizeof(RGBQUAD));
  }
  DibLayout layout;
  if (!ReadDibLayout(info, DIB_RGB_COLORS, nullptr, layout)) return 0;
  h.biSizeImage = DWORD(layout.ImageSize());
  // Without a buffer the call still fills in the table and biSizeImage, and the bitmap's height
  // tells the caller how many rows to ask for.
  if (bits == nullptr) return bitmap->Height();
  BYTE* out = static_cast<BYTE*>(bits);
  const int width = std::min(layout.width, bitmap->Width());
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width));
  int copied = 0;
  for (UINT scan = 0; scan < scanLines; ++scan) {
    const long long line = (long long)startScan + scan;
    if (line >= layout.height) break;
    const int y = layout.topDown ? int(line) : layout.height - 1 - int(line);
    // The first row asked for goes to the start of the buffer, whatever startScan is, so the
    // buffer needs only scanLines rows.
    BYTE* row = out + layout.stride * scan;
    if (y >= 0 && y < bitmap->Height()) {
      bitmap->ReadRow(y, 0, width, pixels.data());
      // Just these pixels are written. Where the DIB is wider or taller than the bitmap, the rest
      // of the buffer keeps what the caller had there.
      for (int x = 0; x < width; ++x) EncodeDibPixel(layout, row, x, pixels[std::size_t(x)]);
    }
    ++copied;
  }
  return copied;
}
