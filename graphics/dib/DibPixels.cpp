// Single pixels and solid rectangles of both depths.
#include <algorithm>

#include "graphics/dib/DibObj.h"
#include "graphics/rows/DibAsm.h"

namespace {

// The part of an inclusive rectangle that lies inside a Width x Height image;
// false when nothing remains.
bool ClipRect(LONG& X1, LONG& Y1, LONG& X2, LONG& Y2, LONG Width, LONG Height) {
  // Edges are inclusive. At Width 10, X 5 to 20 becomes 5 to 9, while 12 to 20 becomes 12 to 9,
  // crossed and so empty.
  X1 = std::max<LONG>(X1, 0);
  Y1 = std::max<LONG>(Y1, 0);
  X2 = std::min<LONG>(X2, Width - 1);
  Y2 = std::min<LONG>(Y2, Height - 1);
  return X2 >= X1 && Y2 >= Y1;
}

// Must run before ClipRect, which takes crossed corners for an empty rectangle.
void OrderCorners(LONG& X1, LONG& Y1, LONG& X2, LONG& Y2) {
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
}

}  // namespace

// A point outside reads as 0, which is also a valid index, so callers cannot tell the two apart.
DWORD TDib8Bits::GetPixel(LONG X, LONG Y) { return Contains(X, Y) ? *PixelAddress(X, Y) : 0; }

COLORREF TDib8Bits::GetPixelEx(LONG X, LONG Y) {
  if (DibPal == nullptr) return 0;
  const RGBQUAD& entry = DibPal[GetPixel(X, Y)];
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

void TDib8Bits::PutPixel(LONG X, LONG Y, COLORREF Color) {
  if (Contains(X, Y)) *PixelAddress(X, Y) = BYTE(Color);
}

// The percentage is ignored: the shade comes from ShadowTable alone, and while that is still all
// zero a shadowed pixel turns to index 0.
void TDib8Bits::PutShadPixel(LONG X, LONG Y, WORD) {
  if (!Contains(X, Y)) return;
  BYTE* pixel = PixelAddress(X, Y);
  *pixel = ShadowTable[*pixel];
}

void TDib8Bits::Bar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  OrderCorners(X1, Y1, X2, Y2);
  if (!HasImage() || !ClipRect(X1, Y1, X2, Y2, Width, Height)) return;
  for (LONG y = Y1; y <= Y2; ++y) std::fill_n(PixelAddress(X1, y), X2 - X1 + 1, BYTE(Color));
}

void TDib8Bits::BarShadow(LONG X1, LONG Y1, LONG X2, LONG Y2, WORD) {
  OrderCorners(X1, Y1, X2, Y2);
  if (!HasImage() || !ClipRect(X1, Y1, X2, Y2, Width, Height)) return;
  for (LONG y = Y1; y <= Y2; ++y) DibAsm::Translate(ShadowTable, PixelAddress(X1, y), X2 - X1 + 1);
}

DWORD TDib24Bits::GetPixel(LONG X, LONG Y) {
  // No pixel can read as this value, since a pixel's top byte is 0.
  if (!Contains(X, Y)) return 0xFFFFFFFF;
  const BYTE* pixel = PixelAddress(X, Y);
  // Blue comes first in memory, so bytes 10, 20, 30 hex give 0x302010 here but 0x102030 from
  // GetPixelEx.
  return DWORD(pixel[0]) | (DWORD(pixel[1]) << 8) | (DWORD(pixel[2]) << 16);
}

COLORREF TDib24Bits::GetPixelEx(LONG X, LONG Y) {
  if (!Contains(X, Y)) return 0x00FFFFFF;
  const BYTE* pixel = PixelAddress(X, Y);
  return RGB(pixel[2], pixel[1], pixel[0]);
}

void TDib24Bits::PutPixel(LONG X, LONG Y, COLORREF Color) {
  if (Contains(X, Y)) DibAsm::Fill(Color, PixelAddress(X, Y), 1);
}

void TDib24Bits::PutShadPixel(LONG X, LONG Y, WORD Percent) {
  if (Contains(X, Y)) DibAsm::Darken(PixelAddress(X, Y), 1, Percent);
}

// Corners must arrive ordered, unlike in the 8-bit Bar: a crossed pair draws nothing.
void TDib24Bits::Bar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  if (!HasImage() || !ClipRect(X1, Y1, X2, Y2, Width, Height)) return;
  // Whole rows without padding between them lie in one run (the bottom row
  // first).
  if (X1 == 0 && X2 == Width - 1 && AlignWidth == 3 * Width) {
    // Row Y2 has the lowest address: rows 2 to 4 at Width 8 are 24 pixels running from row 4 up to
    // row 2.
    DibAsm::Fill(Color, PixelAddress(0, Y2), Width * (Y2 - Y1 + 1));
    return;
  }
  // With 15 pixel bytes in a 16-byte row (Width 5), one long run would spill into the padding and
  // drift sideways.
  for (LONG y = Y1; y <= Y2; ++y) DibAsm::Fill(Color, PixelAddress(X1, y), X2 - X1 + 1);
}

void TDib24Bits::BarShadow(LONG X1, LONG Y1, LONG X2, LONG Y2, WORD Percent) {
  if (!HasImage() || !ClipRect(X1, Y1, X2, Y2, Width, Height)) return;
  for (LONG y = Y1; y <= Y2; ++y) DibAsm::Darken(PixelAddress(X1, y), X2 - X1 + 1, Percent);
}

void TDib24Bits::PutMergePixel(LONG X, LONG Y, COLORREF Color, WORD Percent) {
  if (Contains(X, Y)) DibAsm::Merge(Color, Percent, PixelAddress(X, Y), 1);
}

void TDib24Bits::BarMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent) {
  if (!HasImage() || !ClipRect(X1, Y1, X2, Y2, Width, Height)) return;
  // As Bar: whole rows in one run, which a fade of the whole view is.
  if (X1 == 0 && X2 == Width - 1 && AlignWidth == 3 * Width) {
    DibAsm::Merge(Color, Percent, PixelAddress(0, Y2), Width * (Y2 - Y1 + 1));
    return;
  }
  // Rows do not overlap, so each pixel is blended once; a repeat would blend the result again.
  for (LONG y = Y1; y <= Y2; ++y) DibAsm::Merge(Color, Percent, PixelAddress(X1, y), X2 - X1 + 1);
}
