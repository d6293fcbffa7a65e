// What drawing needs of a DC beyond its state: where its pixels are and
// which of them it may touch.
#pragma once

#include "platform/gdi/objects/GdiObjects.h"

// The surface the DC draws on: the window's, or the selected device
// bitmap's; null when the selected bitmap's pixels are packed.
Surface* TargetSurface(const DcObject& dc);
// The selected bitmap when its pixels are packed, else null.
BitmapObject* TargetPackedBitmap(const DcObject& dc);
// The size of what the DC draws on; 0 x 0 when it has nothing.
SIZE TargetSize(const DcObject& dc);
// Pixels [x, x + count) of row y of what the DC draws on, inside it.
void ReadTargetRow(const DcObject& dc, int y, int x, int count, std::uint32_t* out);
// Where drawing may go, in surface coordinates: the window's or bitmap's
// area intersected with the DC's own clip region.
Region SurfaceClip(const DcObject& dc);
