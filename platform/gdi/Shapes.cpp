/*
 * Draws rectangles, rounded rectangles, ellipses and polygons on a device context. The first three
 * share DrawShape, which fills an inner box with the brush and paints the ring between it and the
 * outer box with the pen, row by row. Polygon fills between edge crossings on each row and then
 * strokes its edges over the fill. Both work in device coordinates and report success when the
 * canvas has nothing to draw on.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Mapping.h"
#include "Palettes.h"
#include "Strokes.h"

namespace {

struct Span {
  int left;
  int right;
};

// Row y of a rectangle with elliptic corners of size ew x eh (an ellipse
// when they are the box's own size): the pixels whose centres lie inside.
Span RoundedSpan(const RECT& box, int ew, int eh, int y) {
  if (y < box.top || y >= box.bottom || box.right <= box.left) return Span{0, 0};
  // Corners larger than the box are cut down to it, and a size of zero or less in either direction
  // means square corners.
  ew = std::min(ew, int(box.right - box.left));
  eh = std::min(eh, int(box.bottom - box.top));
  if (ew <= 0 || eh <= 0) return Span{box.left, box.right};
  const double rx = ew / 2.0;
  const double ry = eh / 2.0;
  const double cy = y + 0.5;
  // How far the row's centre lies above the top corners' centre or below the bottom ones'; it
  // stays 0 on the straight part between them.
  double dy = 0;
  if (cy < box.top + ry) {
    dy = box.top + ry - cy;
  } else if (cy > box.bottom - ry) {
    dy = cy - (box.bottom - ry);
  }
  if (dy == 0) return Span{box.left, box.right};
  const double ratio = dy / ry;
  const double half = rx * std::sqrt(std::max(0.0, 1.0 - ratio * ratio));
  // Leaves out pixels whose centres fall outside the curve. For a 10 x 10 circle, row 0 has dy 4.5
  // and half about 2.18, so the inset is ceil(2.32) = 3 and the span is 3 to 7.
  const int inset = int(std::ceil(rx - half - 0.5));
  if (box.left + inset >= box.right - inset) return Span{0, 0};
  return Span{box.left + inset, box.right - inset};
}

struct Shape {
  RECT box;
  int ew;
  int eh;
};

// Draws a rectangle-like shape: the brush inside, the pen's width of
// outline along the edge (inside the box for PS_INSIDEFRAME, centred on it
// otherwise).
BOOL DrawShape(HDC dc, RECT logical, int cornerW, int cornerH, bool ellipse) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  RECT box = ToDeviceRect(d->state, logical);
  const PenObject& pen = CurrentPen(*d);
  Stroke stroke(*d, pen);
  int ew = ellipse ? box.right - box.left : DeviceWidth(d->state, cornerW);
  int eh = ellipse ? box.bottom - box.top : DeviceHeight(d->state, cornerH);
  int w = 0;
  if (!stroke.Visible()) {
    // Without a pen the shape is one pixel smaller each way.
    box.right -= 1;
    box.bottom -= 1;
    if (ellipse) {
      ew -= 1;
      eh -= 1;
    }
  } else {
    w = stroke.Width();
    if (pen.style != PS_INSIDEFRAME && w > 1) {
      // The box grows by w - 1 in all. A pen of 3 adds one pixel on each side; a pen of 4 adds one
      // at the left and top and two at the right and bottom.
      box.left -= (w - 1) / 2;
      box.top -= (w - 1) / 2;
      box.right += w / 2;
      box.bottom += w / 2;
      if (ellipse) {
        ew = box.right - box.left;
        eh = box.bottom - box.top;
      }
    }
  }
  Canvas canvas(*d, box);
  if (!canvas.Drawable()) return TRUE;
  // The fill stops where the pen's ring begins, so a raster operation that reads the destination
  // does not mix the pen with the brush. With w at 0 the inner box is the whole box.
  const RECT inner{box.left + w, box.top + w, box.right - w, box.bottom - w};
  const int innerW = std::max(0, ew - 2 * w);
  const int innerH = std::max(0, eh - 2 * w);
  const Paint brush = PaintFor(*d, CurrentBrush(*d));
  const int rop2 = d->state.rop2;
  for (int y = inner.top; y < inner.bottom; ++y) {
    const Span s = RoundedSpan(inner, innerW, innerH, y);
    canvas.Span(y, s.left, s.right, brush, rop2);
  }
  if (w == 0) return TRUE;
  const bool styled = w == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME;
  if (styled && ew <= 0 && eh <= 0) {
    // The box's right and bottom are exclusive, so the last pixels drawn on are at right - 1 and
    // bottom - 1.
    const POINT corners[5] = {{box.left, box.top},
                              {box.right - 1, box.top},
                              {box.right - 1, box.bottom - 1},
                              {box.left, box.bottom - 1},
                              {box.left, box.top}};
    for (int i = 0; i < 4; ++i) stroke.Segment(canvas, corners[i], corners[i + 1], false);
    return TRUE;
  }
  const Paint penPaint = Paint::Solid(ResolveColor(*d, pen.color));
  for (int y = box.top; y < box.bottom; ++y) {
    const Span outer = RoundedSpan(box, ew, eh, y);
    const Span hole = RoundedSpan(inner, innerW, innerH, y);
    // Rows within the top or bottom edge have no hole, nor does any row when the pen is too wide
    // to leave an inner box; the pen then covers the whole outer span.
    if (hole.right <= hole.left) {
      canvas.Span(y, outer.left, outer.right, penPaint, rop2);
    } else {
      canvas.Span(y, outer.left, hole.left, penPaint, rop2);
      canvas.Span(y, hole.right, outer.right, penPaint, rop2);
    }
  }
  return TRUE;
}

struct Crossing {
  double x;
  int direction;
};

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return DrawShape(dc, RECT{left, top, right, bottom}, 0, 0, false);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return DrawShape(dc, RECT{left, top, right, bottom}, width, height, false);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return DrawShape(dc, RECT{left, top, right, bottom}, 0, 0, true);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || points == nullptr || count < 2) return FALSE;
  std::vector<POINT> v(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) v[std::size_t(i)] = ToDevice(d->state, points[i]);
  Stroke stroke(*d, CurrentPen(*d));
  Canvas canvas(*d, StrokeBounds(v.data(), count, stroke.Width()));
  if (!canvas.Drawable()) return TRUE;
  const RECT bounds = StrokeBounds(v.data(), count, 0);
  const Paint brush = PaintFor(*d, CurrentBrush(*d));
  const bool winding = d->state.polyFillMode == WINDING;
  std::vector<Crossing> crossings;
  for (int y = bounds.top; y < bounds.bottom && brush.kind != Paint::Kind::kNone; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT p = v[std::size_t(i)];
      const POINT q = v[std::size_t((i + 1) % count)];
      // A horizontal edge crosses no row centre, and would divide by zero below.
      if (p.y == q.y) continue;
      const double lo = std::min(p.y, q.y);
      const double hi = std::max(p.y, q.y);
      // Vertices are whole numbers and cy ends in .5, so no row passes through a vertex and the
      // closed outline gives an even number of crossings.
      if (cy < lo || cy >= hi) continue;
      const double x = p.x + (cy - p.y) * double(q.x - p.x) / double(q.y - p.y);
      crossings.push_back({x, q.y > p.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int inside = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
      // With directions 1, 1, -1, -1 the winding count runs 1, 2, 1 and fills all three gaps;
      // alternate runs 1, 0, 1 and leaves the middle one open.
      inside = winding ? inside + crossings[k].direction : inside ^ 1;
      if (inside == 0) continue;
      // Both ends round alike: a crossing at 2.5 gives 2 as a start and as an exclusive end, so
      // spans meeting there neither overlap nor leave a gap.
      const int x0 = int(std::ceil(crossings[k].x - 0.5));
      const int x1 = int(std::ceil(crossings[k + 1].x - 0.5));
      canvas.Span(y, x0, x1, brush, d->state.rop2);
    }
  }
  for (int i = 0; i < count; ++i)
    stroke.Segment(canvas, v[std::size_t(i)], v[std::size_t((i + 1) % count)], false);
  return TRUE;
}
