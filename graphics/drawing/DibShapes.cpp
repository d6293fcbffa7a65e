// Lines, outlines, filled shapes and the flood fill. They draw through
// PlotPixel and PlotBar, so the merging variants only switch those routines;
// a disc over plain pixels fills its spans with Bar.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/CircleWalk.h"
#include "graphics/drawing/LineWalk.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

LONG Round(double value) { return LONG(std::nearbyint(value)); }

}  // namespace

void TDibBaseObj::Line(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  if (!HasImage()) return;
  WalkLine(TWalkBox{0, 0, Width - 1, Height - 1}, X1, Y1, X2, Y2,
           [&](LONG x, LONG y) { PlotPixel(x, y, Color); });
}

void TDibBaseObj::LineEx(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG PenWidth, COLORREF Color) {
  if (!HasImage()) return;
  // A square as wide as the image covers it from any point it starts on.
  const LONG side = std::clamp<LONG>(PenWidth, 1, std::max(Width, Height));
  const TWalkBox reached{1 - side, 1 - side, Width - 1, Height - 1};
  if (!PlotsOwnPixels()) {
    WalkLine(reached, X1, Y1, X2, Y2,
             [&](LONG x, LONG y) { PlotBar(x, y, x + side - 1, y + side - 1, Color); });
    return;
  }
  // Plain pixels: a square one step on from the last adds only the edges it
  // moved to.
  bool first = true;
  POINT last{};
  WalkLine(reached, X1, Y1, X2, Y2, [&](LONG x, LONG y) {
    const LONG right = x + side - 1, bottom = y + side - 1;
    if (first) Bar(x, y, right, bottom, Color);
    if (!first && x > last.x) Bar(right, y, right, bottom, Color);
    if (!first && x < last.x) Bar(x, y, x, bottom, Color);
    if (!first && y > last.y) Bar(x, bottom, right, bottom, Color);
    if (!first && y < last.y) Bar(x, y, right, y, Color);
    first = false;
    last = {x, y};
  });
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
  auto point = [&](LONG x, LONG y) {
    if (Width < 2) {
      PlotPixel(x, y, Color);
    } else {
      PlotBar(x, y, x + Width - 1, y + Width - 1, Color);
    }
  };
  WalkCircle(Radius, [&](LONG x, LONG y) {
    point(CX + x, CY + y);
    point(CX - x, CY + y);
    point(CX + x, CY - y);
    point(CX - x, CY - y);
    point(CX + y, CY + x);
    point(CX - y, CY + x);
    point(CX + y, CY - x);
    point(CX - y, CY - x);
  });
}

void TDibBaseObj::Slice(LONG CX, LONG CY, LONG Radius, COLORREF Color) {
  if (!HasImage()) return;
  // A blending routine must see every point of the walk, the points of
  // overlapping spans twice; plain pixels take each span as one bar.
  const bool plain = PlotsOwnPixels();
  auto span = [&](LONG left, LONG right, LONG row) {
    if (plain) {
      Bar(left, row, right, row, Color);
    } else {
      Line(left, row, right, row, Color);
    }
  };
  WalkCircle(Radius, [&](LONG x, LONG y) {
    span(CX - x, CX + x, CY + y);
    span(CX - x, CX + x, CY - y);
    span(CX - y, CX + y, CY + x);
    span(CX - y, CX + y, CY - x);
  });
}

namespace {

// The ellipse walk: the circle walk on the longer radius with the coordinate
// along the shorter axis scaled down. step(dx1, dy1, dx2, dy2) receives the
// two point offsets of one walk step, each to be mirrored into four points.
template <typename Step>
void WalkEllipse(LONG RX, LONG RY, Step&& step) {
  const LONG longer = std::max(RX, RY);
  const double k = double(std::min(RX, RY)) / double(longer);
  WalkCircle(longer, [&](LONG x, LONG y) {
    if (RY <= RX) {
      step(y, Round(x * k), x, Round(y * k));
    } else {
      step(Round(x * k), y, Round(y * k), x);
    }
  });
}

}  // namespace

void TDibBaseObj::Ellipse(LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color) {
  if (!HasImage() || RX == 0 || RY == 0) return;
  auto point = [&](LONG x, LONG y) {
    if (Width == 1) {
      PlotPixel(x, y, Color);
    } else {
      PlotBar(x, y, x + Width - 1, y + Width - 1, Color);
    }
  };
  auto mirrored = [&](LONG dx, LONG dy) {
    point(CX + dx, CY + dy);
    point(CX - dx, CY + dy);
    point(CX + dx, CY - dy);
    point(CX - dx, CY - dy);
  };
  WalkEllipse(RX, RY, [&](LONG dx1, LONG dy1, LONG dx2, LONG dy2) {
    mirrored(dx1, dy1);
    mirrored(dx2, dy2);
  });
}

void TDibBaseObj::FillEllipse(LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color) {
  if (!HasImage() || RX == 0 || RY == 0) return;
  auto spans = [&](LONG dx, LONG dy) {
    PlotBar(CX - dx, CY + dy, CX + dx, CY + dy, Color);
    PlotBar(CX - dx, CY - dy, CX + dx, CY - dy, Color);
  };
  WalkEllipse(RX, RY, [&](LONG dx1, LONG dy1, LONG dx2, LONG dy2) {
    spans(dx1, dy1);
    spans(dx2, dy2);
  });
}

void TDibBaseObj::Polygon(LONG CX, LONG CY, BYTE Sides, LONG Radius, LONG StartAngle, LONG Width,
                          COLORREF Color) {
  if (!HasImage() || Sides == 0) return;
  POINT vertices[256];
  for (int k = 0; k < Sides; ++k) {
    const double angle = StartAngle * kRadiansPerDegree + k * 2 * std::numbers::pi / Sides;
    vertices[k] = {Round(std::cos(angle) * Radius + CX), Round(std::sin(angle) * Radius + CY)};
  }
  for (int k = 0; k + 1 < Sides; ++k) {
    LineEx(vertices[k].x, vertices[k].y, vertices[k + 1].x, vertices[k + 1].y, Width, Color);
  }
  LineEx(vertices[Sides - 1].x, vertices[Sides - 1].y, vertices[0].x, vertices[0].y, Width, Color);
}

void TDibBaseObj::Petal(LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color) {
  if (!HasImage()) return;
  const double a = Angle * kRadiansPerDegree;
  LONG lastX = CX + Round(std::cos(a) * Radius);
  LONG lastY = CY + Round(std::sin(a) * Radius);
  for (int degrees = 0; degrees <= 360; ++degrees) {
    const double t = degrees * kRadiansPerDegree;
    const double r = Radius * std::cos(K * t);
    const LONG x = CX + Round(std::cos(a + t) * r);
    const LONG y = CY + Round(std::sin(a + t) * r);
    Line(lastX, lastY, x, y, Color);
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
