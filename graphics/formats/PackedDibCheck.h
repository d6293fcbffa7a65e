// Checks a packed DIB (BITMAPINFOHEADER, colour table, pixel rows) before a
// DIB object takes it in, so that nothing is read or written outside the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

// Where the parts of a checked packed DIB lie, in bytes from its start.
struct TPackedDibLayout {
  LONG Width = 0;
  LONG Height = 0;
  WORD BitCount = 0;
  // Colour-table entries the header declares: biClrUsed, or when that is 0
  // 2, 16 or 256 at 1, 4 or 8 bits and none above.
  DWORD PaletteEntries = 0;
  std::size_t DataOffset = 0;
  LONG AlignWidth = 0;
  // AlignWidth * Height.
  LONG ImageSize = 0;
};

// Bytes of one pixel row: rows are padded to whole 32-bit words. -1 when the
// row does not fit in a signed 32-bit count.
std::int64_t DibRowBytes(std::int64_t bitsPerPixel, std::int64_t width);

// True for an uncompressed (BI_RGB) DIB of 1, 4, 8, 16, 24 or 32 bits per
// pixel with a 40-byte header, positive width and height, a colour table no
// longer than its pixels can index, an image smaller than 2 GB, and the colour
// table and every row inside the `size` bytes at `block`. Which depths a DIB
// object takes is the object's own check.
// A refusal names its check (LastRefusal<TPackedDibGuard>()).
bool CheckPackedDib(const BYTE* block, std::size_t size, TPackedDibLayout& layout);

enum class TPackedDibGuard {
  None,
  Header,       // fewer bytes than the header
  HeaderSize,   // a header other than the 40-byte one
  Depth,        // bits per pixel
  Compression,  // anything but BI_RGB
  Dimensions,   // width or height not positive
  ImageSize,    // a row or the image past 2 GB
  ColorTable,   // more entries than the pixels can index
  Truncated,    // the table or the rows past the block's end
};

// Checks the packed DIB in a global memory block and, for an 8-bit table of
// fewer than 256 entries, widens the table to 256 (the missing entries black,
// biClrUsed 0) and moves the rows behind it, keeping the handle. False, with
// the block unchanged, when the block fails CheckPackedDib or cannot grow.
bool PreparePackedDib(HGLOBAL block, TPackedDibLayout& layout);
