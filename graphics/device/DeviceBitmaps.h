// Packed DIBs made from the platform's bitmaps, and bitmaps made from them.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

// A packed DIB of the bitmap in a new moveable block (not zero-initialised),
// at the bitmap's depth (planes x bits per pixel, at most 24). An 8-bit DIB's
// colour table comes from Palette, or without one from the system palette of
// the device context, before the system fills in the pixels. 0 when the
// bitmap is unknown or its pixels cannot be read.
HGLOBAL BitmapToDIB(HDC Hdc, HBITMAP Bitmap, HPALETTE Palette);
// BitmapToDIB, then SaveDibToBitmap; false when no DIB was made.
bool SaveBitmapToFile(HDC Hdc, const char* FileName, HBITMAP Bitmap, HPALETTE Palette);
// A bitmap compatible with the screen holding the picture of the block,
// which is only read. For an 8-bit picture a palette is made from its colour
// table and selected and realised in the screen's device context first; it
// is handed back in Palette (for the caller to delete), which is 0 otherwise.
// 0 when the block is not a sound packed DIB.
HBITMAP BitmapFromDIB(HGLOBAL Block, HPALETTE& Palette);
