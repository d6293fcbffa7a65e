// Packed DIBs made from the platform's bitmaps.
#pragma once

#include "Gdi.h"
#include "WinTypes.h"

// A packed DIB of the bitmap in a new moveable block (not zero-initialised),
// at the bitmap's depth (planes x bits per pixel, at most 24). An 8-bit DIB's
// colour table comes from Palette, or without one from the system palette of
// the device context, before the system fills in the pixels. 0 when the
// bitmap is unknown or its pixels cannot be read.
HGLOBAL BitmapToDIB(HDC Hdc, HBITMAP Bitmap, HPALETTE Palette);
// BitmapToDIB, then SaveDibToBitmap; false when no DIB was made.
bool SaveBitmapToFile(HDC Hdc, const char* FileName, HBITMAP Bitmap, HPALETTE Palette);
