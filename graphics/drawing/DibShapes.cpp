// Lines, outlines, filled shapes and the flood fill. They draw through
// PlotPixel and PlotBar, so the merging variants only switch those routines;
// a disc over plain pixels fills its spans with Bar.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/LineWalk.h"
#include "graphics/drawing/ShapeWalk.h"

namespace {

using Int = std::int64_t;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Vertices of polygons and petals are held this far from the origin: past
// any picture, and within what a line walk takes.
constexpr double kVertexReach = double(Int(1) << 40);

Int RoundVertex(double value) { return Int(std::nearbyint(std::clamp(value, -kVertexReach, kVertexReach))); }

// A coordinate held to one pixel outside the picture either way: a bar or
// line keeps the pixels it has in the picture.
LONG Held(Int value, LONG size) { return LONG(std::clamp<Int>(value, -1, size)); }

void WalkPixels(TDibBaseObj& dib, Int X1, Int Y1, Int X2, Int Y2, COLORREF Color) {
  if (!dib.HasImage()) return;
  WalkLine(TWalkBox{0, 0, dib.Width - 1, dib.Height - 1}, X1, Y1, X2, Y2,
           [&](LONG x, LONG y) { dib.PlotPixel(x, y, Color); });
}

void WalkPen(TDibBaseObj& dib, Int X1, Int Y1, Int X2, Int Y2, LONG PenWidth, COLORREF Color) {
  if (!dib.HasImage()) return;
  // A square as wide as the image covers it from any point it starts on.
  const LONG side = std::clamp<LONG>(PenWidth, 1, std::max(dib.Width, dib.Height));
  const TWalkBox reached{1 - side, 1 - side, dib.Width - 1, dib.Height - 1};
  if (!dib.PlotsOwnPixels()) {
    WalkLine(reached, X1, Y1, X2, Y2,
             [&](LONG x, LONG y) { dib.PlotBar(x, y, x + side - 1, y + side - 1, Color); });
    return;
  }
  // Plain pixels: a square one step on from the last adds only the edges it
  // moved to.
  bool first = true;
  POINT last{};
  WalkLine(reached, X1, Y1, X2, Y2, [&](LONG x, LONG y) {
    const LONG right = x + side - 1, bottom = y + side - 1;
    if (first) dib.Bar(x, y, right, bottom, Color);
    if (!first && x > last.x) dib.Bar(right, y, right, bottom, Color);
    if (!first && x < last.x) dib.Bar(x, y, x, bottom, Color);
    if (!first && y > last.y) dib.Bar(x, bottom, right, bottom, Color);
    if (!first && y < last.y) dib.Bar(x, y, right, y, Color);
    first = false;
    last = {x, y};
  });
}

// A point of an outline: a pixel, or a pen's square reaching right and down.
void PlotMark(TDibBaseObj& dib, Int x, Int y, bool square, LONG PenWidth, COLORREF Color) {
  if (!square) {
    if (dib.Contains(LONG(x), LONG(y))) dib.PlotPixel(LONG(x), LONG(y), Color);
    return;
  }
  dib.PlotBar(Held(x, dib.Width), Held(y, dib.Height), Held(x + PenWidth - 1, dib.Width),
              Held(y + PenWidth - 1, dib.Height), Color);
}

// A pen wider than the picture's diagonal draws as one that wide.
LONG HeldPen(const TDibBaseObj& dib, LONG PenWidth) {
  const auto diagonal = LONG(std::ceil(std::hypot(double(dib.Width), double(dib.Height))));
  return std::min(PenWidth, diagonal);
}

// When a mark of the outline (a pen's square reaching right and down from a
// point of one of the pairs) covers the whole picture, the picture is filled
// once and true answered: the marks' points that cover it make a picture of
// their own, which a walk meets at its first step or never.
bool FillIfAMarkCovers(TDibBaseObj& dib, Int CX, Int CY, LONG Radius, Int PenWidth,
                       std::initializer_list<TMarkPair> pairs, COLORREF Color) {
  if (PenWidth < dib.Width || PenWidth < dib.Height) return false;
  const Int left = dib.Width - PenWidth, top = dib.Height - PenWidth;
  const TShapeWalk covering(1 - left, 1 - top, CX - left, CY - top, Radius, 0);
  for (const TMarkPair pair : pairs) {
    if (covering.AnyPointMeets(pair)) {
      dib.PlotBar(0, 0, dib.Width - 1, dib.Height - 1, Color);
      return true;
    }
  }
  return false;
}

// The two mark pairs of an ellipse walked on its longer radius.
std::pair<TMarkPair, TMarkPair> EllipsePairs(LONG RX, LONG RY) {
  const double k = std::abs(double(std::min(RX, RY)) / double(std::max(RX, RY)));
  if (RY <= RX) return {TMarkPair{false, k, 1}, TMarkPair{true, 1, k}};
  return {TMarkPair{true, k, 1}, TMarkPair{false, 1, k}};
}

}  // namespace

void TDibBaseObj::Line(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  WalkPixels(*this, X1, Y1, X2, Y2, Color);
}

void TDibBaseObj::LineEx(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG PenWidth, COLORREF Color) {
  WalkPen(*this, X1, Y1, X2, Y2, PenWidth, Color);
}

void TDibBaseObj::Rectangle(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG PenWidth, COLORREF Color) {
  if (!HasImage()) return;
  // The outline count is a byte.
  BYTE outlines = BYTE(PenWidth);
  if (outlines < 2) outlines = 1;
  // Each side is walked over the image's part of it only.
  const auto across = [](std::int64_t from, std::int64_t to, LONG extent) {
    return std::pair<LONG, LONG>(LONG(std::max<std::int64_t>(from, 0)),
                                 LONG(std::min<std::int64_t>(to, extent - 1)));
  };
  for (std::int64_t k = 0; k < outlines; ++k) {
    const std::int64_t left = std::min(X1 + k, X2 - k), right = std::max(X1 + k, X2 - k);
    const std::int64_t top = std::min(Y1 + k, Y2 - k), bottom = std::max(Y1 + k, Y2 - k);
    const auto [fromX, toX] = across(left, right, Width);
    const auto [fromY, toY] = across(top, bottom, Height);
    const auto column = [&](std::int64_t x) { return LONG(std::clamp<std::int64_t>(x, -1, Width)); };
    const auto row = [&](std::int64_t y) { return LONG(std::clamp<std::int64_t>(y, -1, Height)); };
    for (LONG x = fromX; x <= toX; ++x) PlotPixel(x, row(top), Color);
    for (LONG y = fromY; y <= toY; ++y) PlotPixel(column(left), y, Color);
    for (LONG y = fromY; y <= toY; ++y) PlotPixel(column(right), y, Color);
    for (LONG x = fromX; x <= toX; ++x) PlotPixel(x, row(bottom), Color);
  }
}

void TDibBaseObj::Circle(LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color) {
  if (!HasImage()) return;
  const bool square = Width >= 2;
  if (square && FillIfAMarkCovers(*this, CX, CY, Radius, Width, {TMarkPair{true}, TMarkPair{false}}, Color))
    return;
  const LONG pen = HeldPen(*this, Width);
  const TShapeWalk walk(this->Width, Height, CX, CY, Radius, square ? Int(pen) - 1 : 0);
  const auto mark = [&](Int x, Int y) { PlotMark(*this, x, y, square, pen, Color); };
  walk.Points(TMarkPair{true}, mark);
  walk.Points(TMarkPair{false}, mark);
}

void TDibBaseObj::Slice(LONG CX, LONG CY, LONG Radius, COLORREF Color) {
  if (!HasImage()) return;
  // A blending routine must see every point of the walk, the points of
  // overlapping spans twice; plain pixels take each span as one bar.
  const bool plain = PlotsOwnPixels();
  auto span = [&](LONG left, LONG row, LONG right) {
    if (plain) {
      Bar(left, row, right, row, Color);
    } else {
      Line(left, row, right, row, Color);
    }
  };
  const TShapeWalk walk(Width, Height, CX, CY, Radius, 0);
  walk.Spans(TMarkPair{true}, span);
  walk.Spans(TMarkPair{false}, span);
}

void TDibBaseObj::Ellipse(LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color) {
  if (!HasImage() || RX == 0 || RY == 0) return;
  const bool square = Width != 1;
  const auto [first, second] = EllipsePairs(RX, RY);
  if (square && FillIfAMarkCovers(*this, CX, CY, std::max(RX, RY), Width, {first, second}, Color)) return;
  const LONG pen = HeldPen(*this, Width);
  const TShapeWalk walk(this->Width, Height, CX, CY, std::max(RX, RY), square ? Int(pen) - 1 : 0);
  const auto mark = [&](Int x, Int y) { PlotMark(*this, x, y, square, pen, Color); };
  walk.Points(first, mark);
  walk.Points(second, mark);
}

void TDibBaseObj::FillEllipse(LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color) {
  if (!HasImage() || RX == 0 || RY == 0) return;
  const auto span = [&](LONG left, LONG row, LONG right) { PlotBar(left, row, right, row, Color); };
  const TShapeWalk walk(Width, Height, CX, CY, std::max(RX, RY), 0);
  const auto [first, second] = EllipsePairs(RX, RY);
  walk.Spans(first, span);
  walk.Spans(second, span);
}

void TDibBaseObj::Polygon(LONG CX, LONG CY, BYTE Sides, LONG Radius, LONG StartAngle, LONG Width,
                          COLORREF Color) {
  if (!HasImage() || Sides == 0) return;
  Int xs[256], ys[256];
  for (int k = 0; k < Sides; ++k) {
    const double angle = StartAngle * kRadiansPerDegree + k * 2 * std::numbers::pi / Sides;
    xs[k] = RoundVertex(std::cos(angle) * Radius + CX);
    ys[k] = RoundVertex(std::sin(angle) * Radius + CY);
  }
  for (int k = 0; k + 1 < Sides; ++k) WalkPen(*this, xs[k], ys[k], xs[k + 1], ys[k + 1], Width, Color);
  WalkPen(*this, xs[Sides - 1], ys[Sides - 1], xs[0], ys[0], Width, Color);
}

void TDibBaseObj::Petal(LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color) {
  if (!HasImage()) return;
  const double a = Angle * kRadiansPerDegree;
  Int lastX = CX + RoundVertex(std::cos(a) * Radius);
  Int lastY = CY + RoundVertex(std::sin(a) * Radius);
  for (int degrees = 0; degrees <= 360; ++degrees) {
    const double t = degrees * kRadiansPerDegree;
    const double r = Radius * std::cos(K * t);
    const Int x = CX + RoundVertex(std::cos(a + t) * r);
    const Int y = CY + RoundVertex(std::sin(a + t) * r);
    WalkPixels(*this, lastX, lastY, x, y, Color);
    lastX = x;
    lastY = y;
  }
}

void TDibBaseObj::FloodFill(LONG X, LONG Y, COLORREF Color) {
  if (!Contains(X, Y)) return;
  const DWORD seed = GetPixel(X, Y);
  PutPixel(X, Y, Color);
  if (GetPixel(X, Y) == seed) return;
  // Every pixel is painted when it is pushed, so each is pushed at most once
  // and the stack stays within the image's pixel count.
  std::vector<POINT> pending{{X, Y}};
  auto claim = [&](LONG x, LONG y) {
    if (GetPixel(x, y) != seed) return false;
    PutPixel(x, y, Color);
    return true;
  };
  while (!pending.empty()) {
    const POINT start = pending.back();
    pending.pop_back();
    LONG left = start.x;
    while (left > 0 && claim(left - 1, start.y)) --left;
    LONG right = start.x;
    while (right < Width - 1 && claim(right + 1, start.y)) ++right;
    for (const LONG y : {start.y - 1, start.y + 1}) {
      if (y < 0 || y >= Height) continue;
      bool inRun = false;
      for (LONG x = left; x <= right; ++x) {
        if (GetPixel(x, y) != seed) {
          inRun = false;
        } else if (!inRun) {
          PutPixel(x, y, Color);
          pending.push_back({x, y});
          inRun = true;
        }
      }
    }
  }
}
