// Bitmaps: DIB sections, device bitmaps and their transfer to and from DIBs.
#pragma once

#include <memory>

#include "platform/gdi/objects/GdiObjects.h"

// A bitmap whose pixels are packed in DIB form (a monochrome bitmap when
// bitCount is 1: black and white).
std::unique_ptr<BitmapObject> NewPackedBitmap(int width, int height, int bitCount, bool topDown);

// GetObject on a bitmap: a BITMAP, or a DIBSECTION when there is room for one.
int GetBitmapObject(const BitmapObject& bitmap, int size, void* out);

HBITMAP DefaultMonoBitmap();

// CreateDIBSection (on the screen's DC, colours as RGB) for pixels the
// caller writes whole before anything reads them, as a decoder does: their
// memory is not cleared first.
HBITMAP CreateDibSectionToFill(const BITMAPINFO* info, void** bits);
