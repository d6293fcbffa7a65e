// Rows of device-independent bitmaps: their sizes and their conversion to and
// from 0x00RRGGBB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"

// What a BITMAPINFO describes, checked: the header, its colour table and,
// for 16- and 32-bit BI_BITFIELDS, the channel masks.
struct DibLayout {
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  int bitCount = 0;
  std::vector<RGBQUAD> colors;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t stride = 0;

  std::size_t ImageSize() const { return stride * std::size_t(height); }
  // Row y counted from the top of the picture.
  std::size_t RowOffset(int y) const { return stride * std::size_t(topDown ? y : height - 1 - y); }
};

std::size_t DibStride(int width, int bitCount);
// The rows of a DIB whatever its direction; nothing for the most negative
// height, which no row count matches.
std::optional<LONG> DibRows(LONG biHeight);

// Reads a BITMAPINFO; false for what this layer cannot draw (compressed
// data, odd bit counts, sizes out of range). `usage` DIB_PAL_COLORS takes
// the table as WORD indices into `palette`.
bool ReadDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out);

// Pixels [x, x + count) of a row, as 0x00RRGGBB.
void DecodeDibRow(const DibLayout& layout, const BYTE* row, int x, int count, std::uint32_t* out);
// One pixel, written in the row's format; palette formats take the nearest
// colour of the table.
void EncodeDibPixel(const DibLayout& layout, BYTE* row, int x, std::uint32_t pixel);

std::uint32_t PixelFromColorRef(COLORREF color);
COLORREF ColorRefFromPixel(std::uint32_t pixel);
std::uint32_t PixelFromQuad(const RGBQUAD& quad);
int NearestColorIndex(const std::vector<RGBQUAD>& colors, std::uint32_t pixel);
