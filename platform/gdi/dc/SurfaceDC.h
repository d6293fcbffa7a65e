// The seam between windows and drawing: a DC that draws onto a window's
// surface. The window layer creates one for GetDC and BeginPaint.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/dc/Surface.h"

// A DC whose device point (0,0) lies at `origin` on `surface`, drawing only
// inside `clip` (surface coordinates). Clip regions the caller selects into
// the DC intersect with `clip`. The surface must outlive the DC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip);
void DestroySurfaceDC(HDC dc);

// The region behind a region handle (window regions), null for a bad handle.
const Region* RegionFromHandle(HRGN region);

// What GetDeviceCaps reports as HORZRES/VERTRES: the size of the screen.
void SetScreenSize(int width, int height);

// What GetDeviceCaps reports as LOGPIXELSX/Y for a memory DC (96 until set;
// a DC made compatible with it inherits it), so that layout can be tried at
// a printer's resolution. FALSE for other DCs and for values below 1.
BOOL SetDeviceResolution(HDC dc, int dpiX, int dpiY);

// What GetDeviceCaps reports as BITSPIXEL on a window or screen DC (32 at
// start); memory DCs keep reporting their bitmap's depth.
void SetScreenBitsPerPixel(int bits);
