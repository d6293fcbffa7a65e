/*
 * Creates region handles for rounded, elliptic and polygonal shapes. Each function finds the
 * shape's box, refuses one that is too tall, has the scan converter turn the shape into row spans,
 * and passes these to AddRegion, which merges them and registers the region.
 */
#include <algorithm>
#include <memory>

#include "platform/gdi/drawing/ScanConvert.h"
#include "platform/gdi/objects/GdiObjects.h"

namespace {

// The spans must come top down and left to right, as FromRows expects.
HRGN AddRegion(const std::vector<RowSpan>& spans) {
  std::vector<RECT> rows;
  rows.reserve(spans.size());
  for (const RowSpan& s : spans) rows.push_back(RECT{s.left, s.y, s.right, s.y + 1});
  auto object = std::make_unique<RegionObject>();
  object->region = Region::FromRows(rows);
  return AddGdiObject(std::move(object));
}

// Lets callers give the two corners in either order.
RECT Ordered(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Shaped regions are built row by row; taller ones are refused.
constexpr long long kMaxRows = 1 << 16;

// Widened before subtracting, since the distance between two extreme coordinates would overflow 32
// bits.
bool RowsAllowed(const RECT& box) { return (long long)box.bottom - box.top <= kMaxRows; }

}  // namespace

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  const RECT box = Ordered(left, top, right, bottom);
  if (!RowsAllowed(box)) return 0;
  return AddRegion(RoundedSpans(box, width, height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const RECT box = Ordered(left, top, right, bottom);
  if (!RowsAllowed(box)) return 0;
  return AddRegion(RoundedSpans(box, box.right - box.left, box.bottom - box.top));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (points == nullptr || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) return 0;
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    // Left and right stay at the first point; just the rows are needed here.
    box.top = std::min(box.top, points[i].y);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  if (!RowsAllowed(box)) return 0;
  return AddRegion(PolygonSpans(points, count, fillMode == WINDING, box.top, box.bottom));
}
