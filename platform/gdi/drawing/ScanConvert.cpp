/*
 * Turns rounded boxes and polygons into horizontal pixel runs, one row at a time, by testing each
 * row at its centre line y + 0.5. Boxes are solved directly from the ellipse equation, and each
 * row gives at most one run. Polygons go through PolyPolygonSpans, which collects where the edges
 * cross the row, sorts the crossings by x and pairs them up by the fill rule. Polygon runs come
 * out ordered by row, then from left to right.
 */
#include "platform/gdi/drawing/ScanConvert.h"

#include <algorithm>
#include <cmath>

namespace {

struct Crossing {
  double x;
  int direction;
};

}  // namespace

RowSpan RoundedRowSpan(const RECT& box, int ew, int eh, int y) {
  if (y < box.top || y >= box.bottom || box.right <= box.left) return RowSpan{y, 0, 0};
  ew = std::min(ew, int(box.right - box.left));
  eh = std::min(eh, int(box.bottom - box.top));
  if (ew <= 0 || eh <= 0) return RowSpan{y, box.left, box.right};
  const double rx = ew / 2.0;
  const double ry = eh / 2.0;
  const double cy = y + 0.5;
  double dy = 0;
  if (cy < box.top + ry) {
    dy = box.top + ry - cy;
  } else if (cy > box.bottom - ry) {
    dy = cy - (box.bottom - ry);
  }
  if (dy == 0) return RowSpan{y, box.left, box.right};
  const double ratio = dy / ry;
  const double half = rx * std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
  // Counts the pixels whose centres fall outside the curve on each side. With ew = eh = 10 and the
  // top row, dy is 4.5, half about 2.18 and the inset ceil(2.32) = 3: the curve starts at 2.82, so
  // the centre 2.5 is out and 3.5 is in.
  const int inset = int(std::ceil(rx - half - 0.5));
  if (box.left + inset >= box.right - inset) return RowSpan{y, 0, 0};
  return RowSpan{y, box.left + inset, box.right - inset};
}

std::vector<RowSpan> RoundedSpans(const RECT& box, int ew, int eh) {
  std::vector<RowSpan> spans;
  for (int y = box.top; y < box.bottom; ++y) {
    const RowSpan s = RoundedRowSpan(box, ew, eh, y);
    if (s.right > s.left) spans.push_back(s);
  }
  return spans;
}

std::vector<RowSpan> PolygonSpans(const POINT* v, int count, bool winding, int fromRow, int toRow) {
  return PolyPolygonSpans(v, &count, 1, winding, fromRow, toRow);
}

std::vector<RowSpan> PolyPolygonSpans(const POINT* v, const int* counts, int polygons, bool winding,
                                      int fromRow, int toRow) {
  std::vector<RowSpan> spans;
  if (v == nullptr || counts == nullptr || polygons <= 0) return spans;
  std::size_t total = 0;
  for (int k = 0; k < polygons; ++k) {
    if (counts[k] < 0) return spans;
    total += std::size_t(counts[k]);
  }
  if (total < 3) return spans;
  LONG top = v[0].y;
  LONG bottom = v[0].y;
  for (std::size_t i = 1; i < total; ++i) {
    top = std::min(top, v[i].y);
    bottom = std::max(bottom, v[i].y);
  }
  top = std::max<LONG>(top, fromRow);
  bottom = std::min<LONG>(bottom, toRow);
  std::vector<Crossing> crossings;
  for (int y = top; y < bottom; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    const POINT* contour = v;
    for (int k = 0; k < polygons; contour += counts[k], ++k) {
      const int count = counts[k];
      for (int i = 0; i < count; ++i) {
        const POINT p = contour[i];
        const POINT q = contour[(i + 1) % count];
        if (p.y == q.y) continue;
        // Vertices have whole coordinates and cy ends in .5, so a row never runs through a vertex
        // and a closed contour crosses it an even number of times.
        if (cy < std::min(p.y, q.y) || cy >= std::max(p.y, q.y)) continue;
        const double x = p.x + (cy - p.y) * double(q.x - p.x) / double(q.y - p.y);
        crossings.push_back({x, q.y > p.y ? 1 : -1});
      }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int inside = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
      inside = winding ? inside + crossings[k].direction : inside ^ 1;
      if (inside == 0) continue;
      const int x0 = int(std::ceil(crossings[k].x - 0.5));
      const int x1 = int(std::ceil(crossings[k + 1].x - 0.5));
      if (x1 <= x0) continue;
      // Under the winding rule an edge inside the shape splits a run in two; joining touching
      // pieces keeps the runs of a row apart, so no pixel is painted twice.
      if (!spans.empty() && spans.back().y == y && spans.back().right >= x0) {
        spans.back().right = std::max(spans.back().right, x1);
      } else {
        spans.push_back(RowSpan{y, x0, x1});
      }
    }
  }
  return spans;
}
