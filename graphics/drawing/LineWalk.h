// The integer line walk shared by the DIB line routines and the offset
// tables. It counts pixels rather than differences (nx = |dx| + 1), so a
// slanted line can end one pixel beside its end point in the minor direction.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/base/WinTypes.h"

// A slanted walk along its major axis, from the end with the smaller major
// coordinate; plot receives (major, minor).
template <typename Plot>
void WalkSlanted(LONG Major1, LONG Minor1, LONG Major2, LONG Minor2, LONG MajorCount,
                 LONG MinorCount, Plot&& plot) {
  if (Major1 > Major2) {
    std::swap(Major1, Major2);
    std::swap(Minor1, Minor2);
  }
  const LONG step = Minor1 < Minor2 ? 1 : -1;
  LONG e = 2 * MinorCount - MajorCount;
  LONG minor = Minor1;
  plot(Major1, minor);
  for (LONG major = Major1; major < Major2;) {
    if (e < 0) {
      e += 2 * MinorCount;
    } else {
      minor += step;
      e += 2 * MinorCount - 2 * MajorCount;
    }
    ++major;
    plot(major, minor);
  }
}

template <typename Plot>
void WalkLine(LONG X1, LONG Y1, LONG X2, LONG Y2, Plot&& plot) {
  if (Y1 == Y2) {
    for (LONG x = std::min(X1, X2); x <= std::max(X1, X2); ++x) plot(x, Y1);
    return;
  }
  if (X1 == X2) {
    for (LONG y = std::min(Y1, Y2); y <= std::max(Y1, Y2); ++y) plot(X1, y);
    return;
  }
  const LONG nx = std::abs(X2 - X1) + 1;
  const LONG ny = std::abs(Y2 - Y1) + 1;
  if (nx < ny) {
    WalkSlanted(Y1, X1, Y2, X2, ny, nx, [&](LONG y, LONG x) { plot(x, y); });
  } else {
    WalkSlanted(X1, Y1, X2, Y2, nx, ny, [&](LONG x, LONG y) { plot(x, y); });
  }
}
