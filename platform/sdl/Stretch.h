// How a picture of one rectangle stretched onto another shows it, as SDL's
// nearest-pixel stretch draws it: edges go to edges, and each pixel of the
// target shows the source pixel under its centre. The program's screen in
// full screen is such a picture on the display, and so is each of its
// windows there.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxsdl {

struct Stretch {
  RECT from{};
  RECT to{};

  // Where a point of `from` (a pixel's top-left corner) falls in `to`, at
  // the nearest pixel edge.
  POINT Forward(POINT p) const;
  RECT Forward(const RECT& r) const;
  // The pixel of `from` that the pixel `p` of `to` shows.
  POINT Back(POINT p) const;
};

// The largest rectangle of the picture's shape centred in the area.
RECT Letterboxed(SIZE picture, const RECT& area);

// Where a window of the program's screen shows on the desktop over the page
// (the screen stretched onto the display): where the page shows it, its
// size stretched too, moved inside the display where it would reach past.
RECT ShownOnPage(const Stretch& page, const RECT& window, const RECT& display);

}  // namespace vxsdl
