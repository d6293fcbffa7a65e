/*
 * Draws boxes, ellipses and polygons with the DC's current brush and pen. The box calls differ in
 * the corner size they hand to DrawShape, while polygons are mapped to device points and passed to
 * FillAndOutline. Both routes ask for a vector target first and give it whole paths; otherwise
 * they paint spans and segments on a Canvas. The fill comes before the outline, so a polygon's pen
 * lies over its brush.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/drawing/ScanConvert.h"
#include "platform/gdi/drawing/Strokes.h"
#include "platform/gdi/drawing/VectorDrawing.h"
#include "platform/gdi/objects/Palettes.h"

namespace {

// The shape on a vector device: the brush over the whole box, the pen's
// outline centred inside its edge.
void DrawShapeVectors(VectorTarget& target, const DcObject& d, const RECT& box, int ew, int eh, int w) {
  VectorPath inside;
  inside.RoundBox(box.left, box.top, box.right, box.bottom, ew, eh);
  FillWithBrush(target, d, inside, CurrentBrush(d), false);
  if (w == 0) return;
  const double half = w / 2.0;
  VectorPath edge;
  // Moving the path in by half the pen width makes the stroke's outer side meet the box. The
  // corners lose the full width: with w = 4 a corner of 20 becomes 16, and its radius of 8 plus
  // half the pen gives back the original 10.
  edge.RoundBox(box.left + half, box.top + half, box.right - half, box.bottom - half, std::max(0, ew - w),
                std::max(0, eh - w));
  OutlineWithPen(target, d, edge);
}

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
    // An ellipse is a box whose corners are as large as itself, so the corner size has to follow
    // each change of the box.
    if (ellipse) {
      ew -= 1;
      eh -= 1;
    }
  } else {
    w = stroke.Width();
    // The box grows by w - 1 in all, the odd pixel going right and down. With w = 3, columns 0..10
    // become -1..11 and the left edge covers -1, 0 and 1; with w = 4 the box grows by 1 on the
    // left and 2 on the right.
    if (pen.style != PS_INSIDEFRAME && w > 1) {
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
  if (VectorTarget* vectors = VectorTargetOf(*d)) {
    DrawShapeVectors(*vectors, *d, box, ew, eh, w);
    return TRUE;
  }
  // Made after the box has been widened, so that the canvas bounds take in the outer half of the
  // pen.
  Canvas canvas(*d, box);
  if (!canvas.Drawable()) return TRUE;
  // The brush gets this inner box and the pen the ring around it. No pixel receives both, which
  // matters for raster operations that combine with the destination, such as R2_XORPEN.
  const RECT inner{box.left + w, box.top + w, box.right - w, box.bottom - w};
  const int innerW = std::max(0, ew - 2 * w);
  const int innerH = std::max(0, eh - 2 * w);
  const Paint brush = PaintFor(*d, CurrentBrush(*d));
  const int rop2 = d->state.rop2;
  const RECT rows = canvas.DeviceBounds();
  for (int y = std::max(inner.top, rows.top); y < std::min(inner.bottom, rows.bottom); ++y) {
    const RowSpan s = RoundedRowSpan(inner, innerW, innerH, y);
    canvas.Span(y, s.left, s.right, brush, rop2);
  }
  if (w == 0) return TRUE;
  const bool styled = w == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME;
  // Dashes need segments to walk along, so this covers square corners; a styled pen on a rounded
  // shape takes the solid ring below.
  if (styled && ew <= 0 && eh <= 0) {
    const POINT corners[5] = {{box.left, box.top},
                              {box.right - 1, box.top},
                              {box.right - 1, box.bottom - 1},
                              {box.left, box.bottom - 1},
                              {box.left, box.top}};
    // Each side leaves its end pixel to the next one, so a corner is not plotted twice.
    for (int i = 0; i < 4; ++i) stroke.Segment(canvas, corners[i], corners[i + 1], false);
    return TRUE;
  }
  const Paint penPaint = Paint::Solid(ResolveColor(*d, pen.color));
  for (int y = std::max(box.top, rows.top); y < std::min(box.bottom, rows.bottom); ++y) {
    const RowSpan outer = RoundedRowSpan(box, ew, eh, y);
    const RowSpan hole = RoundedRowSpan(inner, innerW, innerH, y);
    // Rows above, below or beyond the curve of the inner box have no hole and belong wholly to the
    // pen.
    if (hole.right <= hole.left) {
      canvas.Span(y, outer.left, outer.right, penPaint, rop2);
    } else {
      canvas.Span(y, outer.left, hole.left, penPaint, rop2);
      canvas.Span(y, hole.right, outer.right, penPaint, rop2);
    }
  }
  return TRUE;
}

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

// The points of all contours lie one after another in `device`, and `first` is where the current
// contour starts. The counts must add up to no more than the size of `device`.
void FillAndOutline(DcObject& d, const std::vector<POINT>& device, const std::vector<int>& counts) {
  if (VectorTarget* vectors = VectorTargetOf(d)) {
    VectorPath path;
    std::size_t first = 0;
    for (const int count : counts) {
      path.Polygon(device.data() + first, count);
      first += std::size_t(count);
    }
    FillWithBrush(*vectors, d, path, CurrentBrush(d), d.state.polyFillMode == WINDING);
    OutlineWithPen(*vectors, d, path);
    return;
  }
  Stroke stroke(d, CurrentPen(d));
  Canvas canvas(d, StrokeBounds(device.data(), int(device.size()), stroke.Width()));
  if (!canvas.Drawable()) return;
  const Paint brush = PaintFor(d, CurrentBrush(d));
  const RECT rows = canvas.DeviceBounds();
  for (const RowSpan& span : PolyPolygonSpans(device.data(), counts.data(), int(counts.size()),
                                              d.state.polyFillMode == WINDING, rows.top, rows.bottom))
    canvas.Span(span.y, span.left, span.right, brush, d.state.rop2);
  std::size_t first = 0;
  for (const int count : counts) {
    // The modulo joins the last point back to the first. One Stroke serves all contours, so the
    // dash pattern runs on from one to the next.
    for (int i = 0; i < count; ++i)
      stroke.Segment(canvas, device[first + std::size_t(i)], device[first + std::size_t((i + 1) % count)],
                     false);
    first += std::size_t(count);
  }
}

BOOL Polygon(HDC dc, const POINT* points, int count) { return PolyPolygon(dc, points, &count, 1); }

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || points == nullptr || counts == nullptr || polygons <= 0) return FALSE;
  std::vector<int> sizes(counts, counts + polygons);
  std::size_t total = 0;
  for (const int count : sizes) {
    // All counts are checked before anything is drawn. Two points are enough: they enclose nothing
    // to fill, but the line between them is still outlined.
    if (count < 2) return FALSE;
    total += std::size_t(count);
  }
  std::vector<POINT> device(total);
  for (std::size_t i = 0; i < total; ++i) device[i] = ToDevice(d->state, points[i]);
  FillAndOutline(*d, device, sizes);
  return TRUE;
}
