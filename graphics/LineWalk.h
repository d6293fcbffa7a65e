// The integer line walk shared by the DIB line routines and the offset
// tables. It counts pixels rather than differences (nx = |dx| + 1), so a
// slanted line can end one pixel beside its end point in the minor direction.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "WinTypes.h"

template <typename Plot>
void WalkLine(LONG X1, LONG Y1, LONG X2, LONG Y2, Plot&& plot) {
  const LONG nx = std::abs(X2 - X1) + 1;
  const LONG ny = std::abs(Y2 - Y1) + 1;
  if (Y1 == Y2) {
    for (LONG x = std::min(X1, X2); x <= std::max(X1, X2); ++x) plot(x, Y1);
    return;
  }
  if (X1 == X2) {
    for (LONG y = std::min(Y1, Y2); y <= std::max(Y1, Y2); ++y) plot(X1, y);
    return;
  }
  if (nx < ny) {
    if (Y1 > Y2) {
      std::swap(X1, X2);
      std::swap(Y1, Y2);
    }
    const LONG step = X1 < X2 ? 1 : -1;
    LONG e = 2 * nx - ny;
    LONG x = X1;
    plot(x, Y1);
    for (LONG y = Y1; y < Y2;) {
      if (e < 0) {
        e += 2 * nx;
      } else {
        x += step;
        e += 2 * nx - 2 * ny;
      }
      ++y;
      plot(x, y);
    }
    return;
  }
  if (X1 > X2) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  const LONG step = Y1 < Y2 ? 1 : -1;
  LONG e = 2 * ny - nx;
  LONG y = Y1;
  plot(X1, y);
  for (LONG x = X1; x < X2;) {
    if (e < 0) {
      e += 2 * ny;
    } else {
      y += step;
      e += 2 * ny - 2 * nx;
    }
    ++x;
    plot(x, y);
  }
}
