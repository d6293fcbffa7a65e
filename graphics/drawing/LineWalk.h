// The integer line walk shared by the DIB line routines and the offset
// tables. It counts pixels rather than differences (nx = |dx| + 1), so a
// slanted line can end one pixel beside its end point in the minor direction.
// The walk runs in 64 bits and visits only the points inside a box, each
// where the whole walk puts it: its cost is bounded by the box, whatever the
// end points.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/base/WinTypes.h"

// An inclusive box of points.
struct TWalkBox {
  std::int64_t Left = std::numeric_limits<LONG>::min();
  std::int64_t Top = std::numeric_limits<LONG>::min();
  std::int64_t Right = std::numeric_limits<LONG>::max();
  std::int64_t Bottom = std::numeric_limits<LONG>::max();
};

namespace linewalk {

using Wide = __int128;

inline Wide CeilDiv(Wide a, Wide b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

}  // namespace linewalk

// A slanted walk along its major axis, from the end with the smaller major
// coordinate, over the points whose major lies in [MajorLo, MajorHi] and
// minor in [MinorLo, MinorHi]; plot receives (major, minor).
template <typename Plot>
void WalkSlanted(std::int64_t Major1, std::int64_t Minor1, std::int64_t Major2, std::int64_t Minor2,
                 std::int64_t MajorLo, std::int64_t MajorHi, std::int64_t MinorLo, std::int64_t MinorHi,
                 Plot&& plot) {
  using linewalk::Wide;
  if (Major1 > Major2) {
    std::swap(Major1, Major2);
    std::swap(Minor1, Minor2);
  }
  const std::int64_t a = Major2 - Major1 + 1;  // pixels along each axis
  const std::int64_t b = std::abs(Minor2 - Minor1) + 1;
  const std::int64_t step = Minor1 < Minor2 ? 1 : -1;
  // After k steps the walk has taken floor((2bk + a) / 2a) minor steps; the
  // minor box bounds those, and so k.
  const std::int64_t takenLo = step > 0 ? MinorLo - Minor1 : Minor1 - MinorHi;
  const std::int64_t takenHi = step > 0 ? MinorHi - Minor1 : Minor1 - MinorLo;
  if (takenHi < 0) return;
  const Wide kLo = std::max<Wide>(0, linewalk::CeilDiv(Wide(2 * a) * takenLo - a, 2 * b));
  const Wide kHi = linewalk::CeilDiv(Wide(2 * a) * (Wide(takenHi) + 1) - a, 2 * b) - 1;
  const Wide wideFirst = std::max<Wide>(std::max(MajorLo, Major1), Major1 + kLo);
  const Wide wideLast = std::min<Wide>(std::min(MajorHi, Major2), Major1 + kHi);
  if (wideFirst > wideLast) return;
  const auto first = std::int64_t(wideFirst), last = std::int64_t(wideLast);
  const std::int64_t k = first - Major1;
  const auto taken = std::int64_t((Wide(2 * b) * k + a) / (2 * a));
  std::int64_t e = std::int64_t(Wide(2 * b) * (k + 1) - a - Wide(2 * a) * taken);
  std::int64_t minor = Minor1 + step * taken;
  plot(first, minor);
  for (std::int64_t major = first; major < last;) {
    if (e < 0) {
      e += 2 * b;
    } else {
      minor += step;
      e += 2 * b - 2 * a;
    }
    ++major;
    plot(major, minor);
  }
}

// The points of the line from (X1, Y1) to (X2, Y2) that lie in the box; the
// end points may lie anywhere within 2^40 of the origin.
template <typename Plot>
void WalkLine(const TWalkBox& box, std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2,
              Plot&& plot) {
  const auto point = [&](std::int64_t x, std::int64_t y) { plot(LONG(x), LONG(y)); };
  if (Y1 == Y2) {
    if (Y1 < box.Top || Y1 > box.Bottom) return;
    const std::int64_t last = std::min<std::int64_t>(std::max(X1, X2), box.Right);
    for (std::int64_t x = std::max<std::int64_t>(std::min(X1, X2), box.Left); x <= last; ++x) point(x, Y1);
    return;
  }
  if (X1 == X2) {
    if (X1 < box.Left || X1 > box.Right) return;
    const std::int64_t last = std::min<std::int64_t>(std::max(Y1, Y2), box.Bottom);
    for (std::int64_t y = std::max<std::int64_t>(std::min(Y1, Y2), box.Top); y <= last; ++y) point(X1, y);
    return;
  }
  if (std::abs(std::int64_t(X2) - X1) < std::abs(std::int64_t(Y2) - Y1)) {
    WalkSlanted(Y1, X1, Y2, X2, box.Top, box.Bottom, box.Left, box.Right,
                [&](std::int64_t y, std::int64_t x) { point(x, y); });
  } else {
    WalkSlanted(X1, Y1, X2, Y2, box.Left, box.Right, box.Top, box.Bottom, point);
  }
}
