// The video drawing calls: a DrawDib handle draws packed DIBs onto a DC,
// stretched, through StretchDIBits.
#pragma once

#include "platform/gdi/Gdi.h"

using HDRAWDIB = HANDLE;

// DrawDibDraw flags: a background palette changes nothing on a true-colour
// surface; halftone averages what a shrinking draw drops.
constexpr UINT DDF_BACKGROUNDPAL = 0x0200;
constexpr UINT DDF_HALFTONE = 0x1000;

HDRAWDIB DrawDibOpen();
BOOL DrawDibClose(HDRAWDIB drawDib);
// A width or height of -1 stands for the picture's own. With `bits` null
// the pixels follow the header and its colour table.
BOOL DrawDibDraw(HDRAWDIB drawDib, HDC dc, int x, int y, int width, int height,
                 const BITMAPINFOHEADER* header, const void* bits, int sourceX, int sourceY, int sourceWidth,
                 int sourceHeight, UINT flags);
