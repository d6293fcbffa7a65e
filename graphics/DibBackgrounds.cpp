/*
 * Paints gradient and pattern backgrounds into a DIB object with palette indices between A and B
 * rather than colours. Each routine first checks that the object has an image, then works out how
 * many lines, rings or discs it needs and draws them through the object's own shape routines.
 * TIndexRun spreads the way from A to B over a number of lines, while Bouncing goes back and forth
 * between two indices. Right and Bottom belong to the area, hence the + 1 in the sizes.
 */
#include "DibBackgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "DibObj.h"

namespace {

using Int = std::int64_t;

// Coordinates are worked out in 64 bits and narrowed so that a point far
// outside the picture stays outside it without overflowing the routines.
constexpr Int kFarOutside = Int(1) << 30;
// Without the clamp, narrowing to 32 bits would wrap: 4294967301 would become 5 and land inside
// the picture.
LONG Coord(Int value) { return LONG(std::clamp(value, -kFarOutside, kFarOutside)); }

// The index of each line of a run of n lines from A towards B.
class TIndexRun {
 public:
  TIndexRun(BYTE a, BYTE b, Int lines)
      : a_(a), distance_(std::abs(int(b) - int(a))), direction_(b > a ? 1 : -1),
        step_(lines / std::max(distance_, 1) + 1) {}

  // Line 0 has A; lines 1 to s have A +- 1, lines s + 1 to 2s A +- 2, ...
  COLORREF At(Int line) const {
    const Int steps = std::min<Int>((line + step_ - 1) / step_, distance_);
    return COLORREF(a_ + direction_ * steps);
  }
  Int Step() const { return step_; }
  int Distance() const { return distance_; }

 private:
  int a_;
  int distance_;
  int direction_;
  Int step_;
};

// The index of line k of a run bouncing between `low` and `high`, starting
// at `start` (one of them) and moving towards the other.
COLORREF Bouncing(int start, int other, Int k) {
  const int distance = std::abs(other - start);
  // Equal ends would make the modulo below divide by zero; PolygonGround can pass them.
  if (distance == 0) return COLORREF(start);
  // One round trip takes twice the distance. From 10 to 13 the indices go 10, 11, 12, 13, 12, 11
  // and start again; k = 4 gives offset 6 - 4 = 2, so 12.
  const Int position = k % (2 * distance);
  const Int offset = position <= distance ? position : 2 * distance - position;
  return COLORREF(start + (other > start ? offset : -offset));
}

bool Drawable(const TDibBaseObj* obj) { return obj != nullptr && obj->HasImage(); }

void Row(TDibBaseObj* obj, Int y, Int left, Int right, COLORREF index) {
  obj->Line(Coord(left), Coord(y), Coord(right), Coord(y), index);
}

void Column(TDibBaseObj* obj, Int x, Int top, Int bottom, COLORREF index) {
  obj->Line(Coord(x), Coord(top), Coord(x), Coord(bottom), index);
}

// Displacements round(sin(i / period) x amplitude) for i = 0 to count - 1.
std::vector<Int> SineOffsets(LONG period, LONG amplitude, Int count) {
  // The period divides the angle in radians, so a full wave is about 6.28 times as long: some 63
  // pixels for a period of 10. Zero is replaced to avoid a division by zero.
  const double p = period == 0 ? 1.0 : double(period);
  std::vector<Int> offsets(std::size_t(std::max<Int>(count, 0)));
  for (std::size_t i = 0; i < offsets.size(); ++i)
    offsets[i] = Int(std::nearbyint(std::sin(double(i) / p) * amplitude));
  return offsets;
}

}  // namespace

void RectangleGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right,
                     LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  // The shorter side limits the rings. With a side of 5, n is 2 and the ring for k = 2 is the
  // centre line.
  const Int n = std::min(Int(Right) - Left + 1, Int(Bottom) - Top + 1) / 2;
  const TIndexRun run(A, B, n);
  for (Int k = 0; k <= n; ++k)
    Obj->Rectangle(Coord(Left + k), Coord(Top + k), Coord(Right - k), Coord(Bottom - k), 1,
                   run.At(k));
}

void HorizonGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right,
                   LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int n = Int(Bottom) - Top + 1;
  const TIndexRun run(A, B, n);
  for (Int k = 0; k < n; ++k) Row(Obj, Top + k, Left, Right, run.At(k));
}

void HorzCenterGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right,
                      LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int f = Int(Bottom) - Top;
  const Int middle = Top + f / 2;
  const Int n = (f + 1) / 2;
  const TIndexRun run(A, B, n);
  // Rows go outwards in pairs, so A is in the middle and the index moves towards B at both edges.
  // For rows 0 to 8 the middle and n are both 4, and the last pair is rows 8 and 0.
  for (Int k = 0; k <= n; ++k) {
    Row(Obj, middle + k, Left, Right, run.At(k));
    Row(Obj, middle - k, Left, Right, run.At(k));
  }
}

void VerticalGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right,
                    LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int n = Int(Right) - Left + 1;
  const TIndexRun run(A, B, n);
  for (Int k = 0; k < n; ++k) Column(Obj, Left + k, Top, Bottom, run.At(k));
}

void VertCenterGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right,
                      LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int e = Int(Right) - Left;
  const Int middle = Left + e / 2;
  const Int n = (e + 1) / 2;
  const TIndexRun run(A, B, n);
  for (Int k = 0; k <= n; ++k) {
    Column(Obj, middle + k, Top, Bottom, run.At(k));
    Column(Obj, middle - k, Top, Bottom, run.At(k));
  }
}

void CircleGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int e = Int(Right) - Left, f = Int(Bottom) - Top;
  const Int m = std::max(e + 1, f + 1) / 2;
  // Half the longer side would leave the corners bare. In a square they lie about 1.41 m from the
  // centre, so 1.5 m covers them; the discs also reach past the sides.
  const Int outer = m + m / 2;
  const LONG cx = Coord(Left + e / 2), cy = Coord(Top + f / 2);
  const TIndexRun run(A, B, outer);
  // The index moves after each disc whose radius is a multiple of s: disc r
  // has seen one step for every such radius above it.
  const int direction = B > A ? 1 : -1;
  // The largest disc comes first, since each smaller one paints over its middle; the other way
  // round only the largest would show.
  for (Int r = outer; r >= 1; --r) {
    // With outer 75 and a step of 19, radii 75 to 57 keep A and radii 56 to 38 are one index
    // further.
    const Int steps = std::min<Int>(outer / run.Step() - r / run.Step(), run.Distance());
    Obj->Slice(cx, cy, Coord(r), COLORREF(A + direction * steps));
  }
}

void HorzSineGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Period, LONG Amplitude, LONG Left,
                    LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  // Where the wave shifts a column down it leaves a gap at the top, and where it shifts one up, a
  // gap at the bottom. The bars fill these with A and B, and must come first so that the wave is
  // drawn over them.
  Obj->Bar(Left, Top, Right, Coord(Int(Top) + Amplitude), A);
  Obj->Bar(Left, Coord(Int(Bottom) - Amplitude), Right, Bottom, B);
  const Int n = Int(Bottom) - Top + 1;
  const TIndexRun run(A, B, n);
  // The shift depends only on the column, so it is computed once and reused for every row.
  const std::vector<Int> offsets = SineOffsets(Period, Amplitude, Int(Right) - Left + 1);
  for (Int j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < offsets.size(); ++i)
      Obj->PutPixel(Coord(Left + Int(i)), Coord(Top + j + offsets[i]), run.At(j));
  }
}

void VertSineGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Period, LONG Amplitude, LONG Left,
                    LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  // As in HorzSineGround with the axes swapped: the bars close the gaps at the left and right.
  Obj->Bar(Left, Top, Coord(Int(Left) + Amplitude), Bottom, A);
  Obj->Bar(Coord(Int(Right) - Amplitude), Top, Right, Bottom, B);
  const Int n = Int(Right) - Left + 1;
  const TIndexRun run(A, B, n);
  const std::vector<Int> offsets = SineOffsets(Period, Amplitude, Int(Bottom) - Top + 1);
  for (Int j = 0; j < n; ++j) {
    for (std::size_t i = 0; i < offsets.size(); ++i)
      Obj->PutPixel(Coord(Left + j + offsets[i]), Coord(Top + Int(i)), run.At(j));
  }
}

void BorderGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Spacing, LONG Offset, LONG Thickness,
                  LONG Left, LONG Top, LONG Right, LONG Bottom) {
  // Equal indices do not end the routine here, because the grid would still be visible.
  if (!Drawable(Obj)) return;
  const Int spacing = Spacing == 0 ? 1 : Spacing;
  const Int rows = (Int(Bottom) - Top + 1) / spacing;
  const Int columns = (Int(Right) - Left + 1) / spacing;
  // Lines that start past the picture's far edge stay past it: the rest of
  // a thick line is skipped.
  const auto grid = [&](Int offset, COLORREF index) {
    for (Int i = 1; i <= rows; ++i) {
      for (Int t = 0; t < Thickness; ++t) {
        const Int y = Top + spacing * i + offset + t;
        if (y >= Obj->Height) break;
        Row(Obj, y, Left, Right, index);
      }
    }
    for (Int j = 1; j <= columns; ++j) {
      for (Int t = 0; t < Thickness; ++t) {
        const Int x = Left + spacing * j + offset + t;
        if (x >= Obj->Width) break;
        Column(Obj, x, Top, Bottom, index);
      }
    }
  };
  // The shifted grid goes first so that the A lines stay on top where the two cross.
  grid(Offset, B);
  grid(0, A);
}

void BandsGround(TDibBaseObj* Obj, BYTE A, BYTE B, BYTE Vertical, LONG Left, LONG Top, LONG Right,
                 LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  if (Vertical != 0) {
    for (Int k = 0; k < Int(Right) - Left + 1; ++k) Column(Obj, Left + k, Top, Bottom, Bouncing(A, B, k));
  } else {
    for (Int k = 0; k < Int(Bottom) - Top + 1; ++k) Row(Obj, Top + k, Left, Right, Bouncing(A, B, k));
  }
}

void PolygonGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Sides, LONG Divisor, BYTE Reverse,
                   LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj)) return;
  Obj->Bar(Left, Top, Right, Bottom, 255);
  const Int divisor = Divisor == 0 ? 1 : Divisor;
  const LONG cx = Coord(Left + (Int(Right) - Left) / 2);
  const LONG cy = Coord(Top + (Int(Bottom) - Top) / 2);
  // Each unit of radius gets as many polygons as the divisor says, since o / divisor is the
  // radius. With a divisor of 2, o = 199 and 198 both have radius 99 but differ by one in o % 360.
  const Int length = (Int(Bottom) - Top + 1) * divisor;
  const int low = std::min(A, B), high = std::max(A, B);
  const auto polygon = [&](Int o, Int k) {
    Obj->Polygon(cx, cy, BYTE(Sides), Coord(o / divisor), LONG(o % 360), 3, Bouncing(low, high, k));
  };
  // k counts polygons in drawing order, so the index starts at the lower of A and B whether the
  // radius grows (Reverse) or shrinks.
  Int k = 0;
  if (Reverse != 0) {
    for (Int o = 0; o < length; ++o) polygon(o, k++);
  } else {
    for (Int o = length; o >= 1; --o) polygon(o, k++);
  }
}
