/*
 * Draws straight lines with the DC's pen. Points are mapped to device coordinates and offered to
 * StrokeVectors; if the DC is no vector device, a Stroke walks each segment pixel by pixel on a
 * Canvas sized by StrokeBounds. The Stroke carries its place in the dash pattern from one segment
 * to the next, so a connected path needs one Stroke and its segments in order. Parts that are not
 * walked must still be passed to Skip to keep the dashes in step.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/drawing/Strokes.h"
#include "platform/gdi/drawing/VectorDrawing.h"
#include "platform/gdi/objects/Palettes.h"

// Lengths in pixels, drawn and gap in turn, starting with drawn. The count has to be even, because
// Plot tells the two apart by the index's parity. An empty list means a solid line.
std::vector<int> DashesOf(UINT style) {
  switch (style) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

namespace {

// The two points are set only when the line was cut and is not outside; otherwise the caller keeps
// its own ends.
struct LongLine {
  bool cut = false;       // the line was long enough to be cut
  bool outside = false;   // nothing of it lies in the area
  bool endCut = false;    // its end lies beyond the area
  long long skipped = 0;  // points before the part kept
  POINT from;
  POINT to;
};

// Cuts a line much longer than the area around it to that area
// (parametric clipping against its four sides).
LongLine CutToArea(POINT a, POINT b, const RECT& area) {
  LongLine line;
  const double dx = double(b.x) - a.x;
  const double dy = double(b.y) - a.y;
  const double length = std::max(std::abs(dx), std::abs(dy));
  const double areaSize = (double(area.right) - area.left) + (double(area.bottom) - area.top);
  // The limit grows with the area: 100 by 50 gives 4 * 150 + 64 = 664. Shorter lines keep their
  // exact ends, which cutting would round.
  if (length <= 4.0 * areaSize + 64) return line;
  line.cut = true;
  double t0 = 0;
  double t1 = 1;
  // A point at t is within side i when t * p[i] <= q[i]. Negative p enters through that side and
  // raises t0, positive p leaves and lowers t1. For x from -1000 to 1000 and an area from 0 to
  // 100, t0 is 1000 / 2000 = 0.5 and t1 is 1100 / 2000 = 0.55.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - double(area.left), double(area.right) - a.x, a.y - double(area.top),
                       double(area.bottom) - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side, the line never crosses it, so its start alone decides.
    if (p[i] == 0) {
      line.outside = line.outside || q[i] < 0;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  line.outside = line.outside || t0 > t1;
  if (line.outside) return line;
  // Counted along the longer axis, as Segment plots one point for each step there.
  line.skipped = std::llround(t0 * length);
  line.from = POINT{LONG(std::lround(a.x + t0 * dx)), LONG(std::lround(a.y + t0 * dy))};
  line.to = POINT{LONG(std::lround(a.x + t1 * dx)), LONG(std::lround(a.y + t1 * dy))};
  line.endCut = t1 < 1;
  return line;
}

}  // namespace

Stroke::Stroke(const DcObject& dc, const PenObject& pen) {
  null_ = pen.style == PS_NULL;
  width_ = std::max(1, DeviceWidth(dc.state, pen.width));
  color_ = ResolveColor(dc, pen.color);
  gapColor_ = ResolveColor(dc, dc.state.bkColor);
  opaqueGaps_ = dc.state.bkMode == OPAQUE;
  rop2_ = dc.state.rop2;
  // Dash styles apply to one-pixel pens only; wider ones draw solid.
  if (width_ == 1) dashes_ = DashesOf(pen.style);
  if (!dashes_.empty()) dashLeft_ = dashes_[0];
}

void Stroke::Plot(Canvas& canvas, int x, int y) {
  if (!dashes_.empty()) {
    // Read before the countdown, which may already move on to the next dash.
    const bool on = (dashIndex_ % 2) == 0;
    if (--dashLeft_ == 0) {
      dashIndex_ = (dashIndex_ + 1) % int(dashes_.size());
      dashLeft_ = dashes_[std::size_t(dashIndex_)];
    }
    if (on) {
      canvas.Pixel(x, y, color_, rop2_);
    } else if (opaqueGaps_) {
      canvas.Pixel(x, y, gapColor_, rop2_);
    }
    return;
  }
  if (width_ == 1) {
    canvas.Pixel(x, y, color_, rop2_);
    return;
  }
  // A wide pen stamps a round dot of its width at every point.
  const double r = width_ / 2.0;
  const Paint paint = Paint::Solid(color_);
  for (int dy = 0; dy < width_; ++dy) {
    const double cy = dy + 0.5 - r;
    // Half the dot's width at the middle of this row. With width 5 the first row gives 1.5, so x0
    // is 1 and x1 is 4; the middle row runs from 0 to 5.
    const double half = std::sqrt(std::max(0.0, r * r - cy * cy));
    const int x0 = int(std::lround(r - half));
    const int x1 = int(std::lround(r + half));
    canvas.Span(y - width_ / 2 + dy, x - width_ / 2 + x0, x - width_ / 2 + x1, paint, rop2_);
  }
}

// Leaves the dash state as that many calls of Plot would, without drawing.
void Stroke::Skip(long long steps) {
  if (dashes_.empty() || steps <= 0) return;
  long long period = 0;
  for (int d : dashes_) period += d;
  // A whole period changes nothing: with PS_DASH, 100 steps come down to 4.
  steps %= period;
  while (steps > 0) {
    const long long take = std::min<long long>(steps, dashLeft_);
    steps -= take;
    dashLeft_ -= int(take);
    if (dashLeft_ == 0) {
      dashIndex_ = (dashIndex_ + 1) % int(dashes_.size());
      dashLeft_ = dashes_[std::size_t(dashIndex_)];
    }
  }
}

void Stroke::Segment(Canvas& canvas, POINT a, POINT b, bool includeEnd) {
  if (null_) return;
  // A line far longer than the area it may touch is cut to that area
  // first, so that its length costs nothing.
  RECT area = canvas.DeviceBounds();
  // A wide dot centred just outside the area can still reach into it.
  InflateRect(&area, width_ + 1, width_ + 1);
  // A segment wholly beside the area only moves the dash pattern on.
  if (std::max(a.x, b.x) < area.left || std::min(a.x, b.x) >= area.right || std::max(a.y, b.y) < area.top ||
      std::min(a.y, b.y) >= area.bottom) {
    Skip(std::max(std::llabs(std::int64_t(b.x) - a.x), std::llabs(std::int64_t(b.y) - a.y)));
    return;
  }
  const LongLine cut = CutToArea(a, b, area);
  if (cut.cut) {
    if (cut.outside) return;
    Skip(cut.skipped);
    a = cut.from;
    b = cut.to;
    // A cut end is a point inside the original line, so it has to be plotted even when the true
    // end is left out.
    includeEnd = includeEnd || cut.endCut;
  }
  int x = a.x;
  int y = a.y;
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  // Bresenham's walk for all directions, with dy kept negative. From (0,0) to (4,2) the error
  // starts at 2 and the points are (0,0), (1,1), (2,1) and (3,2).
  int error = dx + dy;
  while (x != b.x || y != b.y) {
    Plot(canvas, x, y);
    // Both tests need the error from before either step, so that one pass can move diagonally.
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
  if (includeEnd) Plot(canvas, x, y);
}

// Needs at least one point. Right and bottom are exclusive, hence the added 1.
RECT StrokeBounds(const POINT* points, int count, int width) {
  RECT r{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x + 1);
    r.bottom = std::max(r.bottom, points[i].y + 1);
  }
  InflateRect(&r, width, width);
  return r;
}

// True means the DC is a vector device and the caller is done, even if too few points left nothing
// to draw.
bool StrokeVectors(DcObject& dc, const std::vector<POINT>& device) {
  VectorTarget* vectors = VectorTargetOf(dc);
  if (vectors == nullptr) return false;
  if (device.size() < 2) return true;
  VectorPath path;
  // The half moves the path to the middle of the pixels.
  path.MoveTo(device[0].x + 0.5, device[0].y + 0.5);
  for (std::size_t i = 1; i < device.size(); ++i) path.LineTo(device[i].x + 0.5, device[i].y + 0.5);
  OutlineWithPen(*vectors, dc, path);
  return true;
}

BOOL LineTo(HDC dc, int x, int y) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT points[2] = {ToDevice(d->state, d->state.position), ToDevice(d->state, POINT{x, y})};
  // The position is kept in logical units and moves even when the pen draws nothing.
  d->state.position = POINT{x, y};
  if (StrokeVectors(*d, {points[0], points[1]})) return TRUE;
  Stroke stroke(*d, CurrentPen(*d));
  if (!stroke.Visible()) return TRUE;
  Canvas canvas(*d, StrokeBounds(points, 2, stroke.Width()));
  // The end is left to the next line that starts there; plotting it twice would undo an inverting
  // pen.
  if (canvas.Drawable()) stroke.Segment(canvas, points[0], points[1], false);
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || points == nullptr || count < 2) return FALSE;
  std::vector<POINT> device(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) device[std::size_t(i)] = ToDevice(d->state, points[i]);
  if (StrokeVectors(*d, device)) return TRUE;
  Stroke stroke(*d, CurrentPen(*d));
  if (!stroke.Visible()) return TRUE;
  Canvas canvas(*d, StrokeBounds(device.data(), count, stroke.Width()));
  if (!canvas.Drawable()) return TRUE;
  // Each corner is plotted once, as the start of the segment after it, and the last point stays
  // undrawn.
  for (int i = 0; i + 1 < count; ++i)
    stroke.Segment(canvas, device[std::size_t(i)], device[std::size_t(i + 1)], false);
  return TRUE;
}
