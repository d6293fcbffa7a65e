// Where the object dialogs draw a picture: a preview fits it into its area,
// a thumbnail scales it into its box; both keep the proportions and centre
// the result. Rounding is to the nearest, halves to even.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxedit {

// A w x h picture in a W x H area: unchanged when it fits, else shrunk so
// that it does; the rectangle relative to the area's top-left corner.
RECT FitIntoArea(int w, int h, int areaWidth, int areaHeight);
// A w x h picture scaled up or down to the largest size that fits the box.
RECT ScaleIntoBox(int w, int h, int boxWidth, int boxHeight);

}  // namespace vxedit
