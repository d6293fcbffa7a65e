/*
 * Paints gradients as strips one unit thick, each filled with one solid colour. VColorGradient and
 * HColorGradient do the painting: they take the clip box, keep the strips inside it and colour
 * each by its index in the whole gradient, so a partial repaint matches a full one. The
 * three-colour and multi-colour forms only work out where segments end and chain calls to those
 * two, one segment's end being the next one's start. ChangeColorLight stands apart and goes
 * through the HLS model.
 */
#include "graphics/device/ColorGradients.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/device/ColorModel.h"
#include "graphics/device/GdiHelpers.h"

namespace {

using Int = std::int64_t;

// Far outside any device context, near enough that no sum overflows.
constexpr Int kFarOutside = Int(1) << 30;
LONG Coord(Int value) { return LONG(std::clamp(value, -kFarOutside, kFarOutside)); }

// The clamp comes before the cast because converting a double too large for the integer type is
// undefined. In the default rounding mode ties go to even: 2.5 gives 2 and 3.5 gives 4.
LONG RoundEven(double value) {
  return Coord(Int(std::clamp(std::nearbyint(value), -double(kFarOutside), double(kFarOutside))));
}

BYTE GradientChannel(int first, double step, Int k) {
  return BYTE(RoundEven(std::clamp(first + k * step, 0.0, 255.0)));
}

// The colour of line k of n lines from Color1 towards Color2.
COLORREF GradientColor(COLORREF color1, COLORREF color2, Int k, Int n) {
  // Dividing by n + 1 keeps the last line short of color2: from 0 to 255 over 4 lines the step is
  // 255 / 5 = 51, giving 0, 51, 102 and 153.
  const double lines = double(n) + 1;
  const int r1 = GetRValue(color1), g1 = GetGValue(color1), b1 = GetBValue(color1);
  return RGB(GradientChannel(r1, (GetRValue(color2) - r1) / lines, k),
             GradientChannel(g1, (GetGValue(color2) - g1) / lines, k),
             GradientChannel(b1, (GetBValue(color2) - b1) / lines, k));
}

using TGradient = void (*)(HDC, COLORREF, COLORREF, LONG, LONG, LONG, LONG);

// Segment ends of a multi-gradient: the first Count - 2 come from the table,
// the last is the rectangle's end.
template <typename SegmentEnd>
void MultiGradient(HDC hdc, const COLORREF* colors, LONG count, bool horizontal, LONG left, LONG top,
                   LONG right, LONG bottom, SegmentEnd segmentEnd) {
  // Five colours make four segments: three ends come from table entries 0 to 2, the fourth is the
  // rectangle's end.
  if (colors == nullptr || count - 2 < 3) return;
  const TGradient gradient = horizontal ? HColorGradient : VColorGradient;
  LONG start = horizontal ? left : top;
  for (LONG i = 0; i <= count - 2; ++i) {
    const LONG end = i < count - 2 ? segmentEnd(i) : horizontal ? right : bottom;
    if (horizontal) {
      gradient(hdc, colors[i], colors[i + 1], start, top, end, bottom);
    } else {
      gradient(hdc, colors[i], colors[i + 1], left, start, right, end);
    }
    // An end that lies before its start paints nothing, yet the next segment still begins there.
    start = end;
  }
}

// The lines k (from 0 to n - 1) of a gradient starting at `start` that fall
// inside the clip box between `low` and `high`: lines outside it would draw
// nothing.
struct TLineRange {
  Int first = 0;
  Int last = -1;
};

TLineRange VisibleLines(Int start, Int n, LONG low, LONG high) {
  return {std::max<Int>(0, low - start), std::min<Int>(n, high - start) - 1};
}

}  // namespace

void VColorGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  RECT clip;
  // ERROR and NULLREGION are the two lowest results, so this one test covers both a failed call,
  // after which clip cannot be used, and an empty clip region.
  if (GetClipBox(Hdc, &clip) <= NULLREGION) return;
  const Int n = Int(Bottom) - Top;
  const TLineRange lines = VisibleLines(Top, n, clip.top, clip.bottom);
  for (Int k = lines.first; k <= lines.last; ++k)
    FillBox(Hdc, Left, Coord(Top + k), Right, Coord(Top + k + 1), GradientColor(Color1, Color2, k, n));
}

void HColorGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  RECT clip;
  if (GetClipBox(Hdc, &clip) <= NULLREGION) return;
  const Int n = Int(Right) - Left;
  const TLineRange lines = VisibleLines(Left, n, clip.left, clip.right);
  for (Int k = lines.first; k <= lines.last; ++k)
    FillBox(Hdc, Coord(Left + k), Top, Coord(Left + k + 1), Bottom, GradientColor(Color1, Color2, k, n));
}

void VerticalGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, COLORREF Color3, LONG Left, LONG Top,
                      LONG Right, LONG Bottom, LONG Percent) {
  // The height is taken one larger here: from 0 to 99 at 50 percent the split is 100 * 50 / 100 =
  // 50. That row belongs to the second part and has exactly Color2.
  const LONG split = Coord(Top + Int(RoundEven(double(Percent) * (double(Bottom) - Top + 1) / 100)));
  VColorGradient(Hdc, Color1, Color2, Left, Top, Right, split);
  VColorGradient(Hdc, Color2, Color3, Left, split, Right, Bottom);
}

void HorizontalGradient(HDC Hdc, COLORREF Color1, COLORREF Color2, COLORREF Color3, LONG Left, LONG Top,
                        LONG Right, LONG Bottom, LONG Percent) {
  const LONG split = Coord(Left + Int(RoundEven(double(Percent) * (double(Right) - Left + 1) / 100)));
  HColorGradient(Hdc, Color1, Color2, Left, Top, split, Bottom);
  HColorGradient(Hdc, Color2, Color3, split, Top, Right, Bottom);
}

void HorizontalMultiGradient(HDC Hdc, const COLORREF* Colors, const LONG* Percents, LONG Count, LONG Left,
                             LONG Top, LONG Right, LONG Bottom) {
  if (Percents == nullptr) return;
  // Each percentage counts from Left over the whole width, not from the previous end: with Left 10
  // and Right 210, 25 gives 60.
  MultiGradient(Hdc, Colors, Count, true, Left, Top, Right, Bottom, [&](LONG i) {
    return Coord(Left + Int(RoundEven((double(Right) - Left) * Percents[i] / 100)));
  });
}

void VerticalMultiGradient(HDC Hdc, const COLORREF* Colors, const LONG* Percents, LONG Count, LONG Left,
                           LONG Top, LONG Right, LONG Bottom) {
  if (Percents == nullptr) return;
  MultiGradient(Hdc, Colors, Count, false, Left, Top, Right, Bottom, [&](LONG i) {
    return Coord(Top + Int(RoundEven((double(Bottom) - Top) * Percents[i] / 100)));
  });
}

void HorizontalMultiGradientPos(HDC Hdc, const COLORREF* Colors, const LONG* Positions, LONG Count, LONG Left,
                                LONG Top, LONG Right, LONG Bottom) {
  if (Positions == nullptr) return;
  // Positions are coordinates in the same system as Left and Right, not offsets from Left.
  MultiGradient(Hdc, Colors, Count, true, Left, Top, Right, Bottom, [&](LONG i) { return Positions[i]; });
}

void VerticalMultiGradientPos(HDC Hdc, const COLORREF* Colors, const LONG* Positions, LONG Count, LONG Left,
                              LONG Top, LONG Right, LONG Bottom) {
  if (Positions == nullptr) return;
  MultiGradient(Hdc, Colors, Count, false, Left, Top, Right, Bottom, [&](LONG i) { return Positions[i]; });
}

COLORREF ChangeColorLight(COLORREF Color, LONG Delta) {
  INT h = 0, l = 0, s = 0;
  RGBtoHLS(Color, h, l, s);
  // The sum is made in 64 bits so that an extreme Delta cannot overflow before the clamp.
  const LONG lightness = std::clamp<std::int64_t>(std::int64_t(l) + Delta, 0, 255);
  return HLStoRGB(h, lightness, s);
}
