/*
 * Converts colours to hue, lightness and saturation and back in integers, each on a scale of 0 to
 * 255. Going back, lightness and saturation give an upper and a lower level, and each channel is
 * read off the same hue curve, shifted by 85, a third of the circle. The rounding makes a round
 * trip inexact: grey 101 comes back as 102.
 */
#include "graphics/device/ColorModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr INT kNoHue = 170;

// Every division of the model is done in extended precision and rounded to
// the nearest integer, ties to even; the halves added in the formulas below
// belong to the model, so results often land half a unit above a plain
// rounding.
INT RoundEven(long double value) { return INT(std::nearbyint(value)); }

// Runs from 0 for the largest component to 43 for the smallest; delta must not be 0.
INT HueDelta(INT maximum, INT component, INT delta) {
  return RoundEven(((maximum - component) * 42.5L + delta / 2.0L) / delta);
}

INT WrapHue(INT h) {
  // One turn is enough, as callers pass a hue at most 85 outside the range.
  if (h < 0) h += 255;
  if (h > 255) h -= 255;
  return h;
}

INT HueToComponent(INT m1, INT m2, INT h) {
  h = WrapHue(h);
  if (h < 42) return RoundEven(m1 + ((m2 - m1) * h + 21.25L) / 42.5L);
  if (h < 128) return m2;
  if (h < 170) return RoundEven(m1 + ((170 - h) * (m2 - m1) + 21.25L) / 42.5L);
  return m1;
}

BYTE ComponentToByte(INT value) { return BYTE(std::clamp(RoundEven((value * 255 + 127.5L) / 255), 0, 255)); }

}  // namespace

void RGBtoHLS(COLORREF Color, INT& H, INT& L, INT& S) {
  const INT r = GetRValue(Color);
  const INT g = GetGValue(Color);
  const INT b = GetBValue(Color);
  const INT maximum = std::max({r, g, b});
  const INT minimum = std::min({r, g, b});
  const INT sum = maximum + minimum;
  L = RoundEven((sum * 255 + 255) / 510.0L);
  if (maximum == minimum) {
    S = 0;
    H = kNoHue;
  } else {
    const INT delta = maximum - minimum;
    if (L <= 128)
      S = RoundEven((delta * 255 + sum / 2.0L) / sum);
    else
      S = RoundEven((delta * 255 + (510 - sum) / 2.0L) / (510 - sum));
    const INT rDelta = HueDelta(maximum, r, delta);
    const INT gDelta = HueDelta(maximum, g, delta);
    const INT bDelta = HueDelta(maximum, b, delta);
    if (maximum == r)
      H = bDelta - gDelta;
    else if (maximum == g)
      H = 85 + rDelta - bDelta;
    else
      H = kNoHue + gDelta - rDelta;
    H = WrapHue(H);
  }
  // The added halves can reach 256: white gives a lightness of 255.5, which rounds up to it.
  S = std::min(S, 255);
  L = std::min(L, 255);
}

COLORREF HLStoRGB(INT H, INT L, INT S) {
  if (S == 0) {
    // Without saturation only hue 170 gives a grey; another hue gives black.
    const BYTE grey = H == kNoHue ? BYTE(std::clamp(L, 0, 255)) : 0;
    return RGB(grey, grey, grey);
  }
  const INT m2 =
      L <= 128 ? RoundEven((L * (S + 255) + 127.5L) / 255) : L + S - RoundEven((L * S + 127.5L) / 255);
  const INT m1 = 2 * L - m2;
  return RGB(ComponentToByte(HueToComponent(m1, m2, H + 85)), ComponentToByte(HueToComponent(m1, m2, H)),
             ComponentToByte(HueToComponent(m1, m2, H - 85)));
}
