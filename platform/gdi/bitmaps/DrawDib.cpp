/*
 * Draws packed DIBs by filling in the caller's defaults and handing one SRCCOPY stretch to
 * StretchDIBits. A handle carries no settings: it is an entry in a table shared by the whole
 * process, and a draw merely checks that it is present. A handle must therefore be opened before
 * it draws, and closing it ends its use.
 */
#include "platform/gdi/bitmaps/DrawDib.h"

#include <memory>

#include "platform/base/HandleTable.h"
#include "platform/gdi/bitmaps/DibFormat.h"

namespace {

struct DrawDibState {};

// Never destroyed: a library may release its objects when it is unloaded,
// after the program's own statics are gone.
HandleTable<DrawDibState>& Handles() {
  static auto* const handles = new HandleTable<DrawDibState>;
  return *handles;
}

// Bytes between the start of the header and the pixels of a packed DIB.
std::size_t PixelOffset(const BITMAPINFOHEADER& h) {
  std::size_t colors = h.biClrUsed;
  // No count given means a full table: 8 bits with a 40-byte header put the pixels at 40 + 256 * 4
  // = 1064.
  if (colors == 0 && h.biBitCount <= 8) colors = std::size_t(1) << h.biBitCount;
  std::size_t offset = h.biSize + colors * sizeof(RGBQUAD);
  // Three colour masks follow the short header here; longer headers count them in biSize.
  if (h.biCompression == BI_BITFIELDS && h.biSize == kBitmapInfoHeaderSize) offset += 3 * sizeof(DWORD);
  return offset;
}

}  // namespace

HDRAWDIB DrawDibOpen() { return Handles().Add(std::make_unique<DrawDibState>()); }

BOOL DrawDibClose(HDRAWDIB drawDib) { return Handles().Remove(drawDib) != nullptr ? TRUE : FALSE; }

BOOL DrawDibDraw(HDRAWDIB drawDib, HDC dc, int x, int y, int width, int height,
                 const BITMAPINFOHEADER* header, const void* bits, int sourceX, int sourceY, int sourceWidth,
                 int sourceHeight, UINT flags) {
  if (Handles().Find(drawDib) == nullptr || header == nullptr || header->biSize < kBitmapInfoHeaderSize)
    return FALSE;
  const std::optional<LONG> pictureHeight = DibRows(header->biHeight);
  if (!pictureHeight) return FALSE;
  // Source sizes are settled first because a target of -1 copies them: with biWidth 320 and both
  // widths -1, both become 320.
  if (sourceWidth == -1) sourceWidth = header->biWidth;
  if (sourceHeight == -1) sourceHeight = *pictureHeight;
  if (width == -1) width = sourceWidth;
  if (height == -1) height = sourceHeight;
  if (bits == nullptr) bits = reinterpret_cast<const BYTE*>(header) + PixelOffset(*header);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
  const int oldMode = SetStretchBltMode(dc, (flags & DDF_HALFTONE) ? HALFTONE : COLORONCOLOR);
  const int lines = StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits,
                                  info, DIB_RGB_COLORS, SRCCOPY);
  // The DC is the caller's, so its former mode is put back whether or not lines were drawn.
  SetStretchBltMode(dc, oldMode);
  return lines != 0 ? TRUE : FALSE;
}
