#include "scenes/characters/CharacterGround.h"

#include "platform/gdi/regions/Region.h"

namespace vxscene {
namespace {

constexpr int kPushPasses = 5;

RECT Moved(RECT rect, int dx, int dy) {
  OffsetRect(&rect, dx, dy);
  return rect;
}

bool Meets(const RECT& a, const RECT& b) {
  RECT overlap;
  return IntersectRect(&overlap, &a, &b) != FALSE;
}

int Sign(int value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// One axis of the push: moves along x (horizontal) or y.
struct TAxis {
  bool Horizontal;

  RECT Shift(const RECT& box, int by) const { return Horizontal ? Moved(box, by, 0) : Moved(box, 0, by); }
  int Overlap(const RECT& box, const RECT& ground) const {
    RECT overlap;
    IntersectRect(&overlap, &box, &ground);
    return Horizontal ? overlap.right - overlap.left : overlap.bottom - overlap.top;
  }

  // Back against the movement by the overlap, and on by the overlap while
  // the box still meets the ground; without movement, one step either way
  // that clears it, else no change.
  RECT Push(RECT box, const RECT& ground, int move, int overlap) const {
    if (move == 0) {
      for (const int by : {overlap, -overlap})
        if (!Meets(Shift(box, by), ground)) return Shift(box, by);
      return box;
    }
    const int back = -Sign(move);
    box = Shift(box, back * overlap);
    while (Meets(box, ground)) box = Shift(box, back * Overlap(box, ground));
    return box;
  }
};

constexpr TAxis kHorizontal{true};
constexpr TAxis kVertical{false};

// Overlap the smaller way first: back by that overlap against the move, or,
// when that does not clear it, back along the other axis instead.
RECT PushSmallerWayFirst(const RECT& box, const RECT& ground, int& dx, int& dy, int width, int height) {
  const bool horizontalFirst = (width < height && width != 0) || height == 0;
  const TAxis& first = horizontalFirst ? kHorizontal : kVertical;
  const TAxis& second = horizontalFirst ? kVertical : kHorizontal;
  int& firstMove = horizontalFirst ? dx : dy;
  int& secondMove = horizontalFirst ? dy : dx;
  const int firstOverlap = horizontalFirst ? width : height;
  const int secondOverlap = horizontalFirst ? height : width;
  if (firstMove == 0) return first.Push(box, ground, 0, firstOverlap);
  const RECT back = first.Shift(box, -Sign(firstMove) * firstOverlap);
  if (!Meets(back, ground)) return back;
  const int step = Sign(secondMove) * secondOverlap;
  secondMove -= step;
  return second.Shift(box, -step);
}

RECT PushOut(const RECT& box, const RECT& ground, int& dx, int& dy) {
  RECT overlap;
  IntersectRect(&overlap, &box, &ground);
  const int width = overlap.right - overlap.left;
  const int height = overlap.bottom - overlap.top;
  const bool horizontalKeepsIt = Meets(Moved(box, -dx, 0), ground);
  const bool verticalKeepsIt = Meets(Moved(box, 0, -dy), ground);
  if (horizontalKeepsIt && !verticalKeepsIt) return kVertical.Push(box, ground, dy, height);
  if (verticalKeepsIt && !horizontalKeepsIt) return kHorizontal.Push(box, ground, dx, width);
  return PushSmallerWayFirst(box, ground, dx, dy, width, height);
}

}  // namespace

RECT PushOutOfGround(RECT box, int dx, int dy, const std::vector<RECT>& ground) {
  box = Moved(box, dx, dy);
  for (int pass = 0; pass < kPushPasses; ++pass) {
    const RECT before = box;
    for (const RECT& rect : ground)
      if (Meets(box, rect)) box = PushOut(box, rect, dx, dy);
    if (EqualRect(&before, &box)) break;
  }
  return box;
}

}  // namespace vxscene
