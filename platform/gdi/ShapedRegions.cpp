/*
 * Turns shapes into region handles. Each shape is scan converted to row spans, each span becomes a
 * rectangle one pixel high, and the region built from those rows is handed over to the GDI object
 * table.
 */
#include <algorithm>
#include <memory>

#include "GdiObjects.h"
#include "ScanConvert.h"

namespace {

HRGN AddRegion(const std::vector<RowSpan>& spans) {
  std::vector<RECT> rows;
  rows.reserve(spans.size());
  for (const RowSpan& s : spans) rows.push_back(RECT{s.left, s.y, s.right, s.y + 1});
  auto object = std::make_unique<RegionObject>();
  object->region = Region::FromRows(rows);
  return AddGdiObject(std::move(object));
}

// Corners may come in either order: Ordered(10, 0, 4, 8) gives 4, 0, 10, 8, so widths and heights
// taken from it are never negative.
RECT Ordered(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  return AddRegion(RoundedSpans(Ordered(left, top, right, bottom), width, height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const RECT box = Ordered(left, top, right, bottom);
  return AddRegion(RoundedSpans(box, box.right - box.left, box.bottom - box.top));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (points == nullptr || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) return 0;
  return AddRegion(PolygonSpans(points, count, fillMode == WINDING));
}
