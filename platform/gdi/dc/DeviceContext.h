// What drawing needs of a DC beyond its state: where its pixels are and
// which of them it may touch.
#pragma once

#include "platform/gdi/objects/GdiObjects.h"

// The surface the DC draws on: the window's, or the selected bitmap's.
Surface* TargetSurface(const DcObject& dc);
// Where drawing may go, in surface coordinates: the window's or bitmap's
// area intersected with the DC's own clip region.
Region SurfaceClip(const DcObject& dc);
