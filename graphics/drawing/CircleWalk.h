// The midpoint circle walk shared by the circle, disc and ellipse routines.
// It runs in 64 bits, and its step at any x is known without walking there:
// y is then the largest with y(y - 1) < r^2 - x^2 (the start excepted, at
// y = r), and the decision value follows from x and y. So a shape walks
// only the steps that can reach its picture, whatever its radius.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/WinTypes.h"

class TCircleWalk {
 public:
  using Int = std::int64_t;

  explicit TCircleWalk(Int Radius) : R(Radius) {}

  // y at step x; below x where the walk has ended.
  Int YAt(Int X) const {
    if (X == 0) return R;
    const Wide room = Wide(R) * R - Wide(X) * X;
    if (room <= 0) return -1;
    Int y = (1 + FloorSqrt(1 + 4 * room)) / 2;
    while (y > 0 && Wide(y) * (y - 1) >= room) --y;
    while (Wide(y + 1) * y < room) ++y;
    return y;
  }
  // The first step whose y is at most Y.
  Int FirstXAtMost(Int Y) const {
    if (Y >= R) return 0;
    return CeilSqrt(Wide(R) * R - Wide(Y) * (Y + 1));
  }
  // The last step whose y is at least Y; -1 for none.
  Int LastXAtLeast(Int Y) const {
    if (Y > R || R < 0) return -1;
    if (Y <= 0) return LastX();
    return std::max<Int>(0, FloorSqrt(Wide(R) * R - Wide(Y) * (Y - 1) - 1));
  }
  // The walk takes every x up to where x passes y, and the diagonal when it
  // ends on it.
  Int LastX() const {
    if (R < 0) return -1;
    Int x = FloorSqrt(Wide(R) * R / 2);
    while (x > 0 && x > YAt(x)) --x;
    while (x + 1 <= YAt(x + 1)) ++x;
    return x;
  }

  // Calls step(x, y) for the steps from First to Last; step answers the
  // next x it wants, x + 1 to go on step by step.
  template <typename Step>
  void Walk(Int First, Int Last, Step&& step) const {
    Last = std::min(Last, LastX());
    Int x = std::max<Int>(First, 0);
    Int y = YAt(x);
    Int d = Decision(x, y);
    while (x <= Last) {
      const Int next = std::max<Int>(step(x, y), x + 1);
      if (next != x + 1) {
        x = next;
        y = YAt(x);
        d = Decision(x, y);
        continue;
      }
      if (d < 0) {
        d += 4 * x + 6;
      } else {
        d += 4 * (x - y) + 10;
        --y;
      }
      ++x;
    }
  }

 private:
  using Wide = __int128;

  static Int FloorSqrt(Wide v) {
    if (v <= 0) return 0;
    auto n = Int(std::sqrt(static_cast<long double>(v)));
    while (Wide(n) * n > v) --n;
    while (Wide(n + 1) * (n + 1) <= v) ++n;
    return n;
  }
  static Int CeilSqrt(Wide v) {
    const Int n = FloorSqrt(v);
    return Wide(n) * n < v ? n + 1 : n;
  }
  // Which of (x + 1, y) and (x + 1, y - 1) lies nearer the circle.
  Int Decision(Int X, Int Y) const {
    return Int(2 * Wide(X + 1) * (X + 1) + Wide(Y) * Y + Wide(Y - 1) * (Y - 1) - 2 * Wide(R) * R);
  }

  Int R;
};

// Calls step(x, y) for every octant point pair of a circle of Radius, once
// more when the walk ends on the diagonal.
template <typename Step>
void WalkCircle(LONG Radius, Step&& step) {
  TCircleWalk(Radius).Walk(0, Radius, [&](std::int64_t x, std::int64_t y) {
    step(LONG(x), LONG(y));
    return x + 1;
  });
}
