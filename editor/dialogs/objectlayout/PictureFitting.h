// Where the object dialogs draw a picture: a preview fits it into its area,
// a thumbnail scales it into its box; both keep the proportions and centre
// the result. Rounding is to the nearest, halves to even.
#pragma once

#include "platform/gdi/Gdi.h"

namespace vxedit {

// A w x h picture in a W x H area: unchanged when it fits, else shrunk so
// that it does; the rectangle relative to the area's top-left corner.
RECT FitIntoArea(int w, int h, int areaWidth, int areaHeight);
// A w x h picture scaled up or down to the largest size that fits the box.
RECT ScaleIntoBox(int w, int h, int boxWidth, int boxHeight);

// Where a preview box draws a w x h picture: fitted into the box less a
// margin of 8 pixels, relative to the box.
RECT PreviewPlace(int w, int h, int boxWidth, int boxHeight);
// The one-pixel black frame round a previewed picture's place.
void FramePreview(HDC dc, const RECT& place);

}  // namespace vxedit
