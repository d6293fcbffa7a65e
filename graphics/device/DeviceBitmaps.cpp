/*
 * Moves pictures between device bitmaps and packed DIBs, which hold header, colour table and
 * pixels in one global block. On the way out, BitmapToDIB has the system write the pixels into a
 * buffer and PackDib joins the parts; SaveBitmapToFile passes such a block on to be saved and then
 * frees it. On the way in, BitmapFromDIB has the block's layout checked before reading it, then
 * copies header and table into a fixed structure for the system to use.
 */
#include "graphics/device/DeviceBitmaps.h"

#include <cstring>
#include <vector>

#include "foundation/drawing/Selection.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/painting/Painting.h"

namespace {

constexpr WORD kMaxBitCount = 24;
constexpr UINT kPaletteEntries = 256;

// A header with room for the largest colour table, as GetDIBits takes it.
struct TBitmapInfo256 {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[kPaletteEntries];
};

// Palette entries store red first and RGBQUAD stores blue first, so the channels are assigned by
// name rather than copied as a block.
void FillColorTable(HDC hdc, HPALETTE palette, RGBQUAD* table) {
  PALETTEENTRY entries[kPaletteEntries];
  if (palette != 0)
    GetPaletteEntries(palette, 0, kPaletteEntries, entries);
  else
    GetSystemPaletteEntries(hdc, 0, kPaletteEntries, entries);
  for (UINT i = 0; i < kPaletteEntries; ++i)
    table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
}

// Header, colour table and pixels serialised into one new moveable block.
HGLOBAL PackDib(const TBitmapInfo256& info, DWORD entries, const std::vector<BYTE>& pixels) {
  // An 8-bit picture has 256 * 4 = 1024 bytes of table between header and pixels; with no entries
  // the pixels follow the header directly.
  const std::size_t tableBytes = entries * sizeof(RGBQUAD);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kBitmapInfoHeaderSize + tableBytes + pixels.size());
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return 0;
  }
  // The address from GlobalLock holds only until GlobalUnlock, so all writing happens in between.
  // The caller then owns the block.
  WriteBitmapInfoHeader(bytes, info.bmiHeader);
  for (DWORD i = 0; i < entries; ++i) {
    BYTE* entry = bytes + kBitmapInfoHeaderSize + 4 * i;
    entry[0] = info.bmiColors[i].rgbBlue;
    entry[1] = info.bmiColors[i].rgbGreen;
    entry[2] = info.bmiColors[i].rgbRed;
    entry[3] = info.bmiColors[i].rgbReserved;
  }
  std::memcpy(bytes + kBitmapInfoHeaderSize + tableBytes, pixels.data(), pixels.size());
  GlobalUnlock(block);
  return block;
}

// Header and colour table of a sound block, as the system takes them.
TBitmapInfo256 BitmapInfoOf(const BYTE* bytes, const TPackedDibLayout& layout) {
  TBitmapInfo256 info{};
  ReadBitmapInfoHeader(bytes, kBitmapInfoHeaderSize, info.bmiHeader);
  // The layout must not give more than 256 entries, since the table has a fixed size and the loop
  // does not check.
  for (DWORD i = 0; i < layout.PaletteEntries; ++i) {
    const BYTE* entry = bytes + kBitmapInfoHeaderSize + 4 * i;
    info.bmiColors[i] = RGBQUAD{entry[0], entry[1], entry[2], entry[3]};
  }
  return info;
}

HPALETTE PaletteOfTable(const RGBQUAD* table, DWORD entries) {
  // Laid out like LOGPALETTE, but with room for 256 entries where that type declares one;
  // palNumEntries tells the system how many to read.
  struct {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[kPaletteEntries];
  } palette;
  palette.palNumEntries = WORD(entries);
  for (DWORD i = 0; i < entries; ++i)
    palette.palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

}  // namespace

// The bitmap must not be selected into a device context during the call, as GetDIBits requires.
HGLOBAL BitmapToDIB(HDC Hdc, HBITMAP Bitmap, HPALETTE Palette) {
  BITMAP bitmap;
  if (GetObject(Bitmap, sizeof bitmap, &bitmap) == 0 || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) return 0;
  const int depth = int(bitmap.bmPlanes) * bitmap.bmBitsPixel;
  // A 32-bit bitmap is asked for as 24-bit, and the system converts the pixels.
  const WORD bitCount = WORD(depth > kMaxBitCount ? kMaxBitCount : depth);
  const std::int64_t rowBytes = DibRowBytes(bitCount, bitmap.bmWidth);
  if (rowBytes < 0) return 0;
  std::vector<BYTE> pixels(std::size_t(rowBytes) * std::size_t(bitmap.bmHeight));

  TBitmapInfo256 info{};
  info.bmiHeader.biSize = kBitmapInfoHeaderSize;
  info.bmiHeader.biWidth = bitmap.bmWidth;
  // A positive height asks for the rows bottom-up.
  info.bmiHeader.biHeight = bitmap.bmHeight;
  info.bmiHeader.biPlanes = bitmap.bmPlanes;
  info.bmiHeader.biBitCount = bitCount;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = DWORD(pixels.size());
  if (bitCount == 8) FillColorTable(Hdc, Palette, info.bmiColors);
  if (GetDIBits(Hdc, Bitmap, 0, UINT(bitmap.bmHeight), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS) == 0)
    return 0;
  // Gives 2 entries for 1 bit, 16 for 4 bits and 256 for 8 bits; deeper pictures carry their
  // colours in the pixels.
  const DWORD entries = bitCount <= 8 ? DWORD(1) << bitCount : 0;
  return PackDib(info, entries, pixels);
}

bool SaveBitmapToFile(HDC Hdc, const char* FileName, HBITMAP Bitmap, HPALETTE Palette) {
  const HGLOBAL block = BitmapToDIB(Hdc, Bitmap, Palette);
  if (block == 0) return false;
  const bool saved = SaveDibToBitmap(FileName, block);
  // The block is only an intermediate, so it is freed whether or not saving worked.
  GlobalFree(block);
  return saved;
}

HBITMAP BitmapFromDIB(HGLOBAL Block, HPALETTE& Palette) {
  // Cleared first so that an early return never leaves the caller an old handle.
  Palette = 0;
  TPackedDibLayout layout;
  if (!PackedDibLayout(Block, layout)) return 0;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(Block));
  const TBitmapInfo256 info = BitmapInfoOf(bytes, layout);
  const HDC screen = GetDC(0);
  if (layout.BitCount == 8) {
    Palette = PaletteOfTable(info.bmiColors, layout.PaletteEntries);
    // This has to precede CreateDIBitmap, which matches the picture's colours through the palette
    // of the device context it is given.
    SelectAndRealizePalette(screen, Palette, FALSE);
  }
  const HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, bytes + layout.DataOffset,
                                        reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  ReleaseDC(0, screen);
  // Only now may the block be unlocked, because CreateDIBitmap reads the pixels straight from it.
  // If that call failed, Palette can still hold a palette to delete.
  GlobalUnlock(Block);
  return bitmap;
}
