#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/drawing/Strokes.h"

namespace {

// Curves are drawn as at most this many segments each.
constexpr int kMaxSteps = 4096;

// A device polyline drawn with the DC's pen; its last point is drawn when
// `includeEnd`.
void StrokePath(DcObject& d, const std::vector<POINT>& path, bool includeEnd) {
  if (path.size() < 2 || StrokeVectors(d, path)) return;
  Stroke stroke(d, CurrentPen(d));
  if (!stroke.Visible()) return;
  Canvas canvas(d, StrokeBounds(path.data(), int(path.size()), stroke.Width()));
  if (!canvas.Drawable()) return;
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    stroke.Segment(canvas, path[i], path[i + 1], includeEnd && i + 2 == path.size());
}

POINT Rounded(double x, double y) { return POINT{LONG(std::lround(x)), LONG(std::lround(y))}; }

// The arc runs counter-clockwise on the screen from where the line from
// the centre to the start point meets the ellipse to where the line to
// the end point does; equal points make the whole ellipse. The path is in
// device coordinates; `centre` receives the ellipse's centre.
std::vector<POINT> ArcPath(const DcObject& d, const RECT& logicalBox, POINT startPoint, POINT endPoint,
                           POINT& centre) {
  const RECT box = ToDeviceRect(d.state, logicalBox);
  const POINT start = ToDevice(d.state, startPoint);
  const POINT end = ToDevice(d.state, endPoint);
  const double rx = (box.right - box.left - 1) / 2.0;
  const double ry = (box.bottom - box.top - 1) / 2.0;
  if (rx < 0 || ry < 0) return {};
  const double cx = box.left + rx;
  const double cy = box.top + ry;
  centre = Rounded(cx, cy);
  const auto angle = [&](POINT p) {
    return std::atan2((p.y - cy) / std::max(ry, 0.5), (p.x - cx) / std::max(rx, 0.5));
  };
  const double from = angle(start);
  double to = angle(end);
  // Screen y grows downwards, so counter-clockwise is a falling angle.
  if (to >= from) to -= 2 * std::numbers::pi;
  const int steps = std::max(8, int(std::min((from - to) * std::max(rx, ry), double(kMaxSteps))));
  std::vector<POINT> path;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (to - from) * i / steps;
    path.push_back(Rounded(cx + rx * std::cos(t), cy + ry * std::sin(t)));
  }
  return path;
}

BOOL ClosedArc(HDC dc, const RECT& box, POINT start, POINT end, bool toCentre) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  POINT centre;
  std::vector<POINT> path = ArcPath(*d, box, start, end, centre);
  if (path.empty()) return TRUE;
  if (toCentre) path.push_back(centre);
  FillAndOutline(*d, path, {int(path.size())});
  return TRUE;
}

}  // namespace

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  POINT centre;
  StrokePath(*d,
             ArcPath(*d, RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY}, centre),
             false);
  return TRUE;
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  return ClosedArc(dc, RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY}, true);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  return ClosedArc(dc, RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY}, false);
}

// Cubic curves: the first point, then three points a curve (two control
// points and the end).
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || points == nullptr || count < 4 || (count - 1) % 3 != 0) return FALSE;
  std::vector<POINT> device;
  for (DWORD i = 0; i < count; ++i) device.push_back(ToDevice(d->state, points[i]));
  std::vector<POINT> path{device[0]};
  for (DWORD i = 1; i + 2 < count; i += 3) {
    const POINT p0 = device[i - 1];
    const POINT p1 = device[i];
    const POINT p2 = device[i + 1];
    const POINT p3 = device[i + 2];
    const double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                          std::hypot(p3.x - p2.x, p3.y - p2.y);
    const int steps = std::max(4, int(std::min(length / 2, double(kMaxSteps))));
    for (int s = 1; s <= steps; ++s) {
      const double t = double(s) / steps;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
      path.push_back(
          Rounded(a * p0.x + b * p1.x + c * p2.x + e * p3.x, a * p0.y + b * p1.y + c * p2.y + e * p3.y));
    }
  }
  StrokePath(*d, path, true);
  return TRUE;
}
