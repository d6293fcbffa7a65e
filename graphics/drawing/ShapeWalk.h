// The circle walk of the round shapes, clipped to a picture before it runs.
// Each walk step makes two pairs of offsets from the centre, each mirrored
// four ways: one offset made from the step's x and the other from its y,
// either scaled (an ellipse walks its longer radius and scales the other
// axis). A pair is walked over the steps whose marks can meet the picture
// only, in 64 bits, so a shape costs what it draws of the picture whatever
// its radius and centre; each mark reaches its routine with coordinates
// held near the picture.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/drawing/CircleWalk.h"

// Which offset of a pair is horizontal, and the scale of the offsets made
// from the step's x and y.
struct TMarkPair {
  bool HorizontalFromX = true;
  double ScaleX = 1;
  double ScaleY = 1;
};

class TShapeWalk {
 public:
  using Int = std::int64_t;

  // A shape about (CX, CY) in a picture of Width x Height walked on Radius;
  // a mark reaches Spread pixels on from its point (back when negative).
  TShapeWalk(Int Width, Int Height, Int CX, Int CY, LONG Radius, Int Spread)
      : Circle(Radius),
        Radius(Radius),
        Size{Width, Height},
        Centre{CX, CY},
        Across(Reach(CX, Width, Spread)),
        Down(Reach(CY, Height, Spread)) {}

  // Calls mark(x, y) for every point of the pair's four mirrors that can
  // meet the picture.
  template <typename Mark>
  void Points(TMarkPair Pair, Mark&& mark) const {
    WalkPoints(Pair, [&](Int x, Int y) {
      mark(x, y);
      return true;
    });
  }

  // Whether any point of the pair's four mirrors meets the picture; the
  // walk stops at the first.
  bool AnyPointMeets(TMarkPair Pair) const {
    bool met = false;
    WalkPoints(Pair, [&](Int, Int) {
      met = true;
      return false;
    });
    return met;
  }

  // Calls span(left, row, right) for the rows of the pair's mirrors in the
  // picture, each running from -h to h about the centre and held to the
  // picture. A span cut by the picture's edge that adds nothing to the last
  // one on its row is left out, and a run of steps that only repeats it is
  // stepped over.
  template <typename Span>
  void Spans(TMarkPair Pair, Span&& span) const {
    const bool rowFromX = !Pair.HorizontalFromX;
    const Int far = std::min(Radius, Down.Far);
    const auto [first, last] = rowFromX ? Steps(Pair, Down.Near, far, Across.Near, Radius)
                                        : Steps(Pair, Across.Near, Radius, Down.Near, far);
    TLastSpan lasts[2];
    Circle.Walk(first, last, [&](Int x, Int y) {
      const auto [h, v] = Offsets(Pair, x, y);
      for (int side = 0; side < 2; ++side) {
        const Int row = Centre[1] + (side == 0 ? v : -v);
        if (row < 0 || row >= Size[1]) continue;
        const Int left = std::max<Int>(Centre[0] - h, 0), right = std::min<Int>(Centre[0] + h, Size[0] - 1);
        if (left > right) continue;
        const bool cut = left != Centre[0] - h || right != Centre[0] + h;
        if (!cut || !lasts[side].Holds(row, left, right)) span(LONG(left), LONG(row), LONG(right));
        lasts[side] = {row, left, right};
      }
      return h >= Across.Far ? NextRow(Pair, x, v) : x + 1;
    });
  }

 private:
  // The offsets from the centre at which a mark still meets the picture
  // along one axis, and the least and greatest distance among them.
  struct TAxis {
    Int Lo, Hi, Near, Far;
  };
  struct TLastSpan {
    Int Row = -1, Left = 0, Right = -1;
    bool Holds(Int row, Int left, Int right) const { return row == Row && left >= Left && right <= Right; }
  };

  // Calls mark(x, y) for the points as Points does while it answers true.
  template <typename Mark>
  void WalkPoints(TMarkPair Pair, Mark&& mark) const {
    const TAxis& fromX = Pair.HorizontalFromX ? Across : Down;
    const TAxis& fromY = Pair.HorizontalFromX ? Down : Across;
    const auto [first, last] = Steps(Pair, fromX.Near, fromX.Far, fromY.Near, fromY.Far);
    Circle.Walk(first, last, [&](Int x, Int y) {
      const auto [h, v] = Offsets(Pair, x, y);
      for (const Int dx : {h, -h})
        for (const Int dy : {v, -v})
          if (Meets(Across, dx) && Meets(Down, dy) && !mark(Centre[0] + dx, Centre[1] + dy))
            return Radius + 1;
      return x + 1;
    });
  }

  static TAxis Reach(Int Centre, Int Size, Int Spread) {
    const Int lo = -Int(Centre) - std::max<Int>(Spread, 0);
    const Int hi = Int(Size) - 1 - Centre - std::min<Int>(Spread, 0);
    const Int near = lo <= 0 && hi >= 0 ? 0 : std::min(std::abs(lo), std::abs(hi));
    return {lo, hi, near, std::max(std::abs(lo), std::abs(hi))};
  }
  static bool Meets(const TAxis& axis, Int offset) { return offset >= axis.Lo && offset <= axis.Hi; }

  static Int Scaled(Int value, double scale) {
    return scale == 1 ? value : Int(std::nearbyint(double(value) * scale));
  }
  // The largest value up to the radius whose scaled form is at most Target
  // (-1 for none, one past the radius for all); scaling keeps the order.
  Int LargestAtMost(Int Target, double scale) const {
    if (Target < 0) return -1;
    if (Target >= Scaled(Radius, scale)) return Radius + 1;
    Int value = std::clamp<Int>(Int(std::floor((double(Target) + 0.5) / scale)), 0, Radius);
    while (value > 0 && Scaled(value, scale) > Target) --value;
    while (Scaled(value + 1, scale) <= Target) ++value;
    return value;
  }

  std::pair<Int, Int> Offsets(TMarkPair Pair, Int x, Int y) const {
    const Int a = Scaled(x, Pair.ScaleX), b = Scaled(y, Pair.ScaleY);
    return Pair.HorizontalFromX ? std::pair{a, b} : std::pair{b, a};
  }

  // The steps whose x-made offset lies in [xNear, xFar] and whose y-made
  // offset in [yNear, yFar].
  std::pair<Int, Int> Steps(TMarkPair Pair, Int xNear, Int xFar, Int yNear, Int yFar) const {
    const Int xFirst = LargestAtMost(xNear - 1, Pair.ScaleX) + 1;
    const Int xLast = LargestAtMost(xFar, Pair.ScaleX);
    const Int yFirst = LargestAtMost(yNear - 1, Pair.ScaleY) + 1;
    const Int yLast = LargestAtMost(yFar, Pair.ScaleY);
    return {std::max(xFirst, Circle.FirstXAtMost(yLast)), std::min(xLast, Circle.LastXAtLeast(yFirst))};
  }

  // The first step after x whose span can differ from the whole width this
  // one covers: where the row moves on, or, with the width made from y,
  // where it no longer covers the picture's width.
  Int NextRow(TMarkPair Pair, Int x, Int row) const {
    if (Pair.HorizontalFromX) {
      const Int below = LargestAtMost(row - 1, Pair.ScaleY);
      return std::max(x + 1, Circle.FirstXAtMost(below));
    }
    const Int rowMoves = LargestAtMost(row, Pair.ScaleX) + 1;
    const Int narrower = Circle.LastXAtLeast(LargestAtMost(Across.Far - 1, Pair.ScaleY) + 1) + 1;
    return std::max(x + 1, std::min(rowMoves, narrower));
  }

  TCircleWalk Circle;
  Int Radius;
  Int Size[2];
  Int Centre[2];
  TAxis Across, Down;
};
