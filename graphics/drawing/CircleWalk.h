// The midpoint circle walk shared by the circle and disc routines.
#pragma once

#include "platform/base/WinTypes.h"

// Calls step(x, y) for every octant point pair of a circle of Radius, once
// more when the walk ends on the diagonal.
template <typename Step>
void WalkCircle(LONG Radius, Step&& step) {
  LONG x = 0;
  LONG y = Radius;
  LONG d = 3 - 2 * Radius;
  while (x < y) {
    step(x, y);
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
  if (x == y) step(x, y);
}
