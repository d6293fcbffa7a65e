/*
 * Maps points between two rectangles in whole numbers. Forward rounds to edges through Along, and
 * Back finds pixels through Under; both double their terms so that halves stay whole, and divide
 * in 64 bits so that the products fit. Letterboxed chooses a target of the picture's shape, and
 * ShownOnPage places a window with Forward before moving it inside the display.
 */
#include "platform/sdl/Stretch.h"

#include <algorithm>
#include <cstdint>

namespace vxsdl {
namespace {

// Rounds down where C++ division drops the fraction towards zero, so points before a span follow
// the same rule as those inside: -1 over 2 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A coordinate `at` along a span `from` of `fromLength` stretched onto a
// span starting at `to` of `toLength`, rounded to the nearest edge.
LONG Along(LONG at, LONG from, LONG fromLength, LONG to, LONG toLength) {
  // An empty span counts as one long, against a division by zero. Adding half the divisor rounds
  // halves up: 800 onto 1000 takes 2 to (4000 + 800) / 1600 = 3.
  const std::int64_t length = std::max<LONG>(fromLength, 1);
  return LONG(to + FloorDiv(2 * std::int64_t(at - from) * toLength + length, 2 * length));
}

// The pixel of the source span that the target pixel `at` shows: the one
// under its centre.
LONG Under(LONG at, LONG from, LONG fromLength, LONG to, LONG toLength) {
  // The + 1 below reaches the pixel's centre: with 800 shown on 1600, pixels 0 and 1 give 0, and
  // pixel 2 gives 4000 / 3200, rounded down to 1.
  const std::int64_t length = std::max<LONG>(toLength, 1);
  return LONG(from + FloorDiv((2 * std::int64_t(at - to) + 1) * fromLength, 2 * length));
}

}  // namespace

POINT Stretch::Forward(POINT p) const {
  return POINT{Along(p.x, from.left, from.right - from.left, to.left, to.right - to.left),
               Along(p.y, from.top, from.bottom - from.top, to.top, to.bottom - to.top)};
}

RECT Stretch::Forward(const RECT& r) const {
  const POINT topLeft = Forward(POINT{r.left, r.top});
  const POINT bottomRight = Forward(POINT{r.right, r.bottom});
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

POINT Stretch::Back(POINT p) const {
  return POINT{Under(p.x, from.left, from.right - from.left, to.left, to.right - to.left),
               Under(p.y, from.top, from.bottom - from.top, to.top, to.bottom - to.top)};
}

RECT Letterboxed(SIZE picture, const RECT& area) {
  const LONG areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  if (picture.cx <= 0 || picture.cy <= 0) return area;
  // Compares the shapes without fractions: for 800 by 600 in 1920 by 1080, 1152000 exceeds 864000,
  // so the height binds, the width is 1440 and 240 stays free on each side.
  const bool widthBinds = std::int64_t(areaWidth) * picture.cy <= std::int64_t(areaHeight) * picture.cx;
  const LONG width = widthBinds ? areaWidth : LONG(std::int64_t(areaHeight) * picture.cx / picture.cy);
  const LONG height = widthBinds ? LONG(std::int64_t(areaWidth) * picture.cy / picture.cx) : areaHeight;
  const LONG left = area.left + (areaWidth - width) / 2, top = area.top + (areaHeight - height) / 2;
  return RECT{left, top, left + width, top + height};
}

RECT ShownOnPage(const Stretch& page, const RECT& window, const RECT& display) {
  const RECT shown = page.Forward(window);
  const LONG width = shown.right - shown.left, height = shown.bottom - shown.top;
  // The inner max keeps clamp's bounds in order: a window wider than the display starts at its
  // left edge and reaches past the right.
  const LONG left =
      std::clamp<LONG>(shown.left, display.left, std::max<LONG>(display.left, display.right - width));
  const LONG top =
      std::clamp<LONG>(shown.top, display.top, std::max<LONG>(display.top, display.bottom - height));
  return RECT{left, top, left + width, top + height};
}

}  // namespace vxsdl
