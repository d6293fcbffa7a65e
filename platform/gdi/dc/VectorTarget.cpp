/*
 * Builds outlines for devices that take shapes instead of pixels, and finds where such a device
 * may draw. A path keeps its operations in one list and their coordinates in another, so a reader
 * walks both together, taking as many numbers as each operation needs.
 */
#include "platform/gdi/dc/VectorTarget.h"

#include <algorithm>

namespace {

// How far along a quarter ellipse's tangent its cubic's control points lie.
constexpr double kQuarterCurve = 0.5522847498;

}  // namespace

void VectorPath::MoveTo(double x, double y) {
  ops_.push_back(Op::kMove);
  coordinates_.insert(coordinates_.end(), {x, y});
}

void VectorPath::LineTo(double x, double y) {
  ops_.push_back(Op::kLine);
  coordinates_.insert(coordinates_.end(), {x, y});
}

void VectorPath::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  ops_.push_back(Op::kCurve);
  coordinates_.insert(coordinates_.end(), {x1, y1, x2, y2, x3, y3});
}

void VectorPath::Close() { ops_.push_back(Op::kClose); }

void VectorPath::Polygon(const POINT* points, int count) {
  if (count < 2) return;
  // Integer points name pixels, and the half moves each to its pixel's centre: (3, 4) becomes
  // (3.5, 4.5).
  MoveTo(points[0].x + 0.5, points[0].y + 0.5);
  for (int i = 1; i < count; ++i) LineTo(points[i].x + 0.5, points[i].y + 0.5);
  Close();
}

void VectorPath::RoundBox(double left, double top, double right, double bottom, double cornerW,
                          double cornerH) {
  if (right <= left || bottom <= top) return;
  // Radii stop at half the box, so an 80 wide corner in a 40 wide box gives 20, and the straight
  // edge between the corners shrinks to nothing.
  const double rx = std::clamp(cornerW / 2, 0.0, (right - left) / 2);
  const double ry = std::clamp(cornerH / 2, 0.0, (bottom - top) / 2);
  if (rx <= 0 || ry <= 0) {
    MoveTo(left, top);
    LineTo(right, top);
    LineTo(right, bottom);
    LineTo(left, bottom);
    Close();
    return;
  }
  // Distance of the control points from each curve's ends: a radius of 10 gives about 5.52.
  const double kx = rx * kQuarterCurve;
  const double ky = ry * kQuarterCurve;
  MoveTo(left + rx, top);
  LineTo(right - rx, top);
  CurveTo(right - rx + kx, top, right, top + ry - ky, right, top + ry);
  LineTo(right, bottom - ry);
  CurveTo(right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom);
  LineTo(left + rx, bottom);
  CurveTo(left + rx - kx, bottom, left, bottom - ry + ky, left, bottom - ry);
  LineTo(left, top + ry);
  CurveTo(left, top + ry - ky, left + rx - kx, top, left + rx, top);
  Close();
}

VectorTarget* VectorTargetOf(const DcObject& dc) {
  return dc.device != nullptr ? dc.device->Vectors() : nullptr;
}

// Unlike SurfaceClip, this does not cut to TargetSize, since a page has no pixels to give one.
Region VectorClip(const DcObject& dc) {
  Region clip = dc.baseClip;
  if (dc.state.hasClip) {
    Region own = dc.state.clip;
    own.Offset(dc.origin.x, dc.origin.y);
    clip = clip.Intersect(own);
  }
  clip.Offset(-dc.origin.x, -dc.origin.y);
  return clip;
}
