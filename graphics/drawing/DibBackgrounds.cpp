#include "graphics/drawing/DibBackgrounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/CircleWalk.h"

namespace {

using Int = std::int64_t;

// Coordinates are worked out in 64 bits and narrowed so that a point far
// outside the picture stays outside it without overflowing the routines.
constexpr Int kFarOutside = Int(1) << 30;
LONG Coord(Int value) { return LONG(std::clamp(value, -kFarOutside, kFarOutside)); }

// The index of each line of a run of n lines from A towards B.
class TIndexRun final {
 public:
  TIndexRun(BYTE a, BYTE b, Int lines)
      : a_(a),
        distance_(std::abs(int(b) - int(a))),
        direction_(b > a ? 1 : -1),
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
  if (distance == 0) return COLORREF(start);
  const Int position = k % (2 * distance);
  const Int offset = position <= distance ? position : 2 * distance - position;
  return COLORREF(start + (other > start ? offset : -offset));
}

bool Drawable(const TDibBaseObj* obj) { return obj != nullptr && obj->HasImage(); }

// The lines k of 0 to n - 1 whose coordinate start + k lies in 0 to size - 1,
// widened by `margin` on both sides: lines outside the picture draw nothing,
// so only these are drawn, however large the rectangle.
struct TLines {
  Int first, last;
};

TLines Visible(Int start, Int n, Int size, Int margin = 0) {
  return {std::max<Int>(0, -start - margin), std::min<Int>(n - 1, size - 1 - start + margin)};
}

// A straight line shows the same pixels when its ends are first brought
// to just outside the picture, and is then walked over the picture only.
Int Near(Int value, Int size) { return std::clamp<Int>(value, -1, size); }

void Row(TDibBaseObj* obj, Int y, Int left, Int right, COLORREF index) {
  if (y < 0 || y >= obj->Height) return;
  obj->Line(LONG(Near(left, obj->Width)), LONG(y), LONG(Near(right, obj->Width)), LONG(y), index);
}

void Column(TDibBaseObj* obj, Int x, Int top, Int bottom, COLORREF index) {
  if (x < 0 || x >= obj->Width) return;
  obj->Line(LONG(x), LONG(Near(top, obj->Height)), LONG(x), LONG(Near(bottom, obj->Height)), index);
}

// Divisions rounded down and up, for a positive divisor.
Int FloorDiv(Int a, Int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
Int CeilDiv(Int a, Int b) { return -FloorDiv(-a, b); }

// Displacement round(sin(i / period) x amplitude).
Int SineOffset(LONG period, LONG amplitude, Int i) {
  const double p = period == 0 ? 1.0 : double(period);
  return Int(std::nearbyint(std::sin(double(i) / p) * amplitude));
}

// The discs of radius Smallest to Largest around (CX, CY), each over the
// larger ones, written straight to the pixels: each pixel ends with the
// index of the smallest disc covering it. Going outwards from the smallest
// disc, one band of discs of one index at a time, reach holds for each row of
// the picture how far either side of the centre the smaller discs cover it
// and target how far the band covers it, so every pixel is written once.
template <typename IndexOfDisc>
void DiscsOverPlainPixels(TDibBaseObj* Obj, Int CX, Int CY, Int Smallest, Int Largest, IndexOfDisc&& index) {
  const std::size_t rows = std::size_t(Obj->Height);
  std::vector<Int> reach(rows, -1), target(rows, -1);
  auto fill = [&](Int y, Int left, Int right, COLORREF color) {
    left = std::max<Int>(left, 0);
    right = std::min<Int>(right, Obj->Width - 1);
    if (left <= right) Obj->Bar(LONG(left), LONG(y), LONG(right), LONG(y), color);
  };
  auto fillBand = [&](COLORREF color) {
    for (std::size_t y = 0; y < rows; ++y) {
      if (target[y] <= reach[y]) continue;
      fill(Int(y), CX - target[y], CX - reach[y] - 1, color);
      fill(Int(y), CX + reach[y] + 1, CX + target[y], color);
      reach[y] = target[y];
    }
  };
  auto cover = [&](Int dy, Int half) {
    const Int y = CY + dy;
    if (y >= 0 && y < Obj->Height) target[std::size_t(y)] = std::max(target[std::size_t(y)], half);
  };
  COLORREF band = index(Smallest);
  for (Int r = Smallest; r <= Largest; ++r) {
    if (index(r) != band) {
      fillBand(band);
      band = index(r);
    }
    WalkCircle(Coord(r), [&](LONG x, LONG y) {
      cover(y, x);
      cover(-y, x);
      cover(x, y);
      cover(-x, y);
    });
  }
  fillBand(band);
}

// Lines from the middle one of from..to outwards on both sides, A at the
// middle; only those within 0..size - 1 are drawn, however far apart from
// and to lie.
template <typename DrawLine>
void FromTheMiddle(BYTE A, BYTE B, LONG from, LONG to, Int size, DrawLine drawLine) {
  const Int span = Int(to) - from;
  const Int middle = from + span / 2;
  const Int n = (span + 1) / 2;
  const TIndexRun run(A, B, n);
  const Int first = std::max<Int>(0, std::min(-middle, middle - (size - 1)));
  const Int last = std::min(n, std::max(size - 1 - middle, middle));
  for (Int k = first; k <= last; ++k) {
    drawLine(middle + k, run.At(k));
    drawLine(middle - k, run.At(k));
  }
}

}  // namespace

void RectangleGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int n = std::min(Int(Right) - Left + 1, Int(Bottom) - Top + 1) / 2;
  const TIndexRun run(A, B, n);
  // Outlines around the whole picture, or beside it, draw nothing in it.
  const Int width = Obj->Width, height = Obj->Height;
  const Int first =
      std::max<Int>(0, std::min({-Int(Left), Right - (width - 1), -Int(Top), Bottom - (height - 1)}));
  const Int last = std::min({n, width - 1 - Left, height - 1 - Top, Int(Right), Int(Bottom)});
  // Each outline is one pixel wide: its four sides.
  for (Int k = first; k <= last; ++k) {
    const Int left = Left + k, top = Top + k, right = Right - k, bottom = Bottom - k;
    Row(Obj, top, left, right, run.At(k));
    Row(Obj, bottom, left, right, run.At(k));
    Column(Obj, left, top, bottom, run.At(k));
    Column(Obj, right, top, bottom, run.At(k));
  }
}

void HorizonGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int n = Int(Bottom) - Top + 1;
  const TIndexRun run(A, B, n);
  const TLines lines = Visible(Top, n, Obj->Height);
  for (Int k = lines.first; k <= lines.last; ++k) Row(Obj, Top + k, Left, Right, run.At(k));
}

void HorzCenterGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  FromTheMiddle(A, B, Top, Bottom, Obj->Height,
                [&](Int y, COLORREF index) { Row(Obj, y, Left, Right, index); });
}

void VerticalGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int n = Int(Right) - Left + 1;
  const TIndexRun run(A, B, n);
  const TLines lines = Visible(Left, n, Obj->Width);
  for (Int k = lines.first; k <= lines.last; ++k) Column(Obj, Left + k, Top, Bottom, run.At(k));
}

void VertCenterGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  FromTheMiddle(A, B, Left, Right, Obj->Width,
                [&](Int x, COLORREF index) { Column(Obj, x, Top, Bottom, index); });
}

void CircleGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  const Int e = Int(Right) - Left, f = Int(Bottom) - Top;
  const Int m = std::max(e + 1, f + 1) / 2;
  const Int outer = m + m / 2;
  const LONG cx = Coord(Left + e / 2), cy = Coord(Top + f / 2);
  const TIndexRun run(A, B, outer);
  // The index moves after each disc whose radius is a multiple of s: disc r
  // has seen one step for every such radius above it.
  const int direction = B > A ? 1 : -1;
  // Discs reaching past every corner of the picture cover it whole: the
  // smallest of them is drawn last, so drawing starts there. Discs that do
  // not reach the picture draw nothing.
  const double nearX = std::clamp<double>(cx, 0, Obj->Width - 1) - cx;
  const double nearY = std::clamp<double>(cy, 0, Obj->Height - 1) - cy;
  const double farX = std::max<double>(std::abs(double(cx)), std::abs(double(Obj->Width - 1) - cx));
  const double farY = std::max<double>(std::abs(double(cy)), std::abs(double(Obj->Height - 1) - cy));
  const Int largest = std::min<Int>(outer, Int(std::ceil(std::hypot(farX, farY))) + 2);
  const Int smallest = std::max<Int>(1, Int(std::hypot(nearX, nearY)) - 2);
  auto index = [&](Int r) {
    const Int steps = std::min<Int>(outer / run.Step() - r / run.Step(), run.Distance());
    return COLORREF(A + direction * steps);
  };
  if (!Obj->PlotsOwnPixels()) {
    for (Int r = largest; r >= smallest; --r) Obj->Slice(cx, cy, Coord(r), index(r));
    return;
  }
  DiscsOverPlainPixels(Obj, cx, cy, smallest, largest, index);
}

void HorzSineGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Period, LONG Amplitude, LONG Left, LONG Top,
                    LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  Obj->Bar(Left, Top, Right, Coord(Int(Top) + Amplitude), A);
  Obj->Bar(Left, Coord(Int(Bottom) - Amplitude), Right, Bottom, B);
  const Int n = Int(Bottom) - Top + 1;
  const TIndexRun run(A, B, n);
  const TLines columns = Visible(Left, Int(Right) - Left + 1, Obj->Width);
  const TLines rows = Visible(Top, n, Obj->Height, std::abs(Int(Amplitude)));
  std::vector<Int> offsets;
  for (Int i = columns.first; i <= columns.last; ++i) offsets.push_back(SineOffset(Period, Amplitude, i));
  for (Int j = rows.first; j <= rows.last; ++j) {
    for (std::size_t c = 0; c < offsets.size(); ++c)
      Obj->PutPixel(Coord(Left + columns.first + Int(c)), Coord(Top + j + offsets[c]), run.At(j));
  }
}

void VertSineGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Period, LONG Amplitude, LONG Left, LONG Top,
                    LONG Right, LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  Obj->Bar(Left, Top, Coord(Int(Left) + Amplitude), Bottom, A);
  Obj->Bar(Coord(Int(Right) - Amplitude), Top, Right, Bottom, B);
  const Int n = Int(Right) - Left + 1;
  const TIndexRun run(A, B, n);
  const TLines rows = Visible(Top, Int(Bottom) - Top + 1, Obj->Height);
  const TLines columns = Visible(Left, n, Obj->Width, std::abs(Int(Amplitude)));
  std::vector<Int> offsets;
  for (Int i = rows.first; i <= rows.last; ++i) offsets.push_back(SineOffset(Period, Amplitude, i));
  for (Int j = columns.first; j <= columns.last; ++j) {
    for (std::size_t r = 0; r < offsets.size(); ++r)
      Obj->PutPixel(Coord(Left + j + offsets[r]), Coord(Top + rows.first + Int(r)), run.At(j));
  }
}

void BorderGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Spacing, LONG Offset, LONG Thickness, LONG Left,
                  LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj)) return;
  const Int spacing = Spacing == 0 ? 1 : Spacing;
  const Int rows = (Int(Bottom) - Top + 1) / spacing;
  const Int columns = (Int(Right) - Left + 1) / spacing;
  // Drawing a row twice in one index changes nothing, so each row (column)
  // of the picture is drawn once when any of the thick lines covers it: line
  // i covers first + spacing x i to that plus Thickness - 1.
  const auto covered = [&](Int position, Int first, Int count) {
    const Int highest = std::min(FloorDiv(position - first, spacing), count);
    const Int lowest = std::max<Int>(1, CeilDiv(position - first - Thickness + 1, spacing));
    return Thickness > 0 && lowest <= highest;
  };
  const auto grid = [&](Int offset, COLORREF index) {
    if (spacing < 0) return;
    for (Int y = 0; y < Obj->Height; ++y) {
      if (covered(y, Int(Top) + offset, rows)) Row(Obj, y, Left, Right, index);
    }
    for (Int x = 0; x < Obj->Width; ++x) {
      if (covered(x, Int(Left) + offset, columns)) Column(Obj, x, Top, Bottom, index);
    }
  };
  grid(Offset, B);
  grid(0, A);
}

void BandsGround(TDibBaseObj* Obj, BYTE A, BYTE B, BYTE Vertical, LONG Left, LONG Top, LONG Right,
                 LONG Bottom) {
  if (!Drawable(Obj) || A == B) return;
  if (Vertical != 0) {
    const TLines lines = Visible(Left, Int(Right) - Left + 1, Obj->Width);
    for (Int k = lines.first; k <= lines.last; ++k) Column(Obj, Left + k, Top, Bottom, Bouncing(A, B, k));
  } else {
    const TLines lines = Visible(Top, Int(Bottom) - Top + 1, Obj->Height);
    for (Int k = lines.first; k <= lines.last; ++k) Row(Obj, Top + k, Left, Right, Bouncing(A, B, k));
  }
}

void PolygonGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Sides, LONG Divisor, BYTE Reverse, LONG Left,
                   LONG Top, LONG Right, LONG Bottom) {
  if (!Drawable(Obj)) return;
  Obj->Bar(Left, Top, Right, Bottom, 255);
  const Int divisor = Divisor == 0 ? 1 : Divisor;
  const LONG cx = Coord(Left + (Int(Right) - Left) / 2);
  const LONG cy = Coord(Top + (Int(Bottom) - Top) / 2);
  const Int length = Int(std::min(double(Int(Bottom) - Top + 1) * double(divisor), 4e18));
  const int low = std::min(A, B), high = std::max(A, B);
  // A polygon of three or more sides keeps every edge at least half its
  // radius from the centre: once half the radius (less the line width)
  // exceeds the distance to every corner of the picture it draws nothing
  // there. Fewer sides reach the centre at any radius.
  const double farX = std::max<double>(std::abs(double(cx)), std::abs(double(Obj->Width - 1) - cx));
  const double farY = std::max<double>(std::abs(double(cy)), std::abs(double(Obj->Height - 1) - cy));
  const Int reach = BYTE(Sides) < 3 ? length
                                    : (2 * Int(std::ceil(std::hypot(farX, farY))) + 8) * std::abs(divisor) +
                                          std::abs(divisor);
  const auto polygon = [&](Int o, Int k) {
    Obj->Polygon(cx, cy, BYTE(Sides), Coord(o / divisor), LONG(o % 360), 3, Bouncing(low, high, k));
  };
  if (Reverse != 0) {
    for (Int o = 0; o < std::min(length, reach); ++o) polygon(o, o);
  } else {
    for (Int o = std::min(length, reach); o >= 1; --o) polygon(o, length - o);
  }
}
