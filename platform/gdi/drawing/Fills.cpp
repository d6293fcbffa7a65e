/*
 * Paints rectangles and single pixels on a DC. Coordinates arrive in logical units and are mapped
 * to device units before anything is drawn. Fills, frames and inversions pass an explicit brush
 * and raster code to PaintRect, while PatBlt takes the brush selected in the DC; on a vector
 * device both end in PaintBoxVectors, otherwise in a Canvas opened over the box. A canvas with
 * nothing to draw on counts as success, so failure means bad arguments, except for the pixel
 * calls, which also fail on a pixel that is not visible.
 */
#include <algorithm>

#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/dc/Canvas.h"
#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/drawing/Rop.h"
#include "platform/gdi/drawing/VectorDrawing.h"
#include "platform/gdi/objects/Palettes.h"
#include "platform/gdi/objects/SystemColors.h"

namespace {

// The ternary code sits in bits 16 to 23: PATCOPY, 0x00F00021, gives 0xF0.
std::uint8_t Rop3Code(DWORD rop) { return std::uint8_t(rop >> 16); }

// Negative extents are allowed: x 10 with width -4 gives left 6 and right 10.
RECT Normalized(int x, int y, int width, int height) {
  return RECT{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
              std::max(y, y + height)};
}

// A box painted on a vector device: a pattern copy fills it with the brush,
// whiteness and blackness with their colours; what mixes with the page's
// pixels has nothing to mix with and draws nothing.
void PaintBoxVectors(VectorTarget& target, const DcObject& d, const RECT& box, const BrushObject* brush,
                     std::uint8_t rop3) {
  VectorPath path;
  path.RoundBox(box.left, box.top, box.right, box.bottom, 0, 0);
  if (rop3 == 0x00 || rop3 == 0xFF) {
    target.Fill(d, path, rop3 == 0 ? 0 : kPixelMask, false);
    return;
  }
  if (rop3 == 0xF0 && brush != nullptr) FillWithBrush(target, d, path, *brush, false);
}

// FillRect, FrameRect and InvertRect take any brush on any DC and paint
// with PATCOPY or DSTINVERT regardless of the DC's raster operation.
int PaintRect(HDC dc, const RECT* rect, HBRUSH brush, std::uint8_t rop3) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return 0;
  // A zero handle means no brush and is accepted, since InvertRect needs none; a nonzero handle
  // that finds no brush fails.
  const BrushObject* brushObject = brush != 0 ? FindBrush(brush) : nullptr;
  if (brush != 0 && brushObject == nullptr) return 0;
  const RECT box = ToDeviceRect(d->state, *rect);
  if (VectorTarget* vectors = VectorTargetOf(*d)) {
    PaintBoxVectors(*vectors, *d, box, brushObject, rop3);
    return 1;
  }
  Canvas canvas(*d, box);
  if (!canvas.Drawable()) return 1;
  const Paint paint = brushObject != nullptr ? PaintFor(*d, *brushObject) : Paint();
  // Only the pattern copy stops at an empty paint. Inversion does not depend on the paint and has
  // to go on.
  if (rop3 == 0xF0 && paint.kind == Paint::Kind::kNone) return 1;
  canvas.PatternBlit(box, paint, rop3);
  return 1;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (brush == 0) return 0;
  // Small values are a system colour index plus one, so 6 becomes the brush of colour 5. Zero was
  // turned away above, as it would give index -1.
  if (brush <= HBRUSH(kSystemColorCount)) brush = GetSysColorBrush(static_cast<int>(brush) - 1);
  return PaintRect(dc, rect, brush, 0xF0);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr || brush == 0 || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
  const RECT& r = *rect;
  // The upright sides leave out the corner rows: {0, 0, 10, 5} has the left side {0, 1, 1, 4}. At
  // a height of one or two they are empty and the loop skips them.
  const RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                         {r.left, r.bottom - 1, r.right, r.bottom},
                         {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                         {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  for (const RECT& side : sides) {
    if (side.right > side.left && side.bottom > side.top && PaintRect(dc, &side, brush, 0xF0) == 0) return 0;
  }
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) { return PaintRect(dc, rect, 0, 0x55) != 0 ? TRUE : FALSE; }

// Inverts every other pixel of the rectangle's edge, so that drawing it
// twice restores what was there.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return FALSE;
  const RECT box = ToDeviceRect(d->state, *rect);
  if (box.right <= box.left || box.bottom <= box.top) return TRUE;
  Canvas canvas(*d, box);
  if (!canvas.Drawable()) return TRUE;
  // The parity comes from device coordinates, not from the box's corner, so neighbouring
  // rectangles share one dot grid.
  const auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) canvas.Pixel(x, y, 0, R2_NOT);
  };
  for (int x = box.left; x < box.right; ++x) {
    dot(x, box.top);
    // In a box one pixel high this row is the top row again, and a second inversion would cancel
    // the first.
    if (box.bottom - 1 > box.top) dot(x, box.bottom - 1);
  }
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    dot(box.left, y);
    if (box.right - 1 > box.left) dot(box.right - 1, y);
  }
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DcObject* d = FindDc(dc);
  const std::uint8_t code = Rop3Code(rop);
  if (d == nullptr || Rop3UsesSource(code)) return FALSE;
  const POINT a = ToDevice(d->state, POINT{x, y});
  const POINT b = ToDevice(d->state, POINT{x + width, y + height});
  const RECT box = Normalized(a.x, a.y, b.x - a.x, b.y - a.y);
  if (VectorTarget* vectors = VectorTargetOf(*d)) {
    PaintBoxVectors(*vectors, *d, box, &CurrentBrush(*d), code);
    return TRUE;
  }
  Canvas canvas(*d, box);
  if (!canvas.Drawable()) return TRUE;
  Paint paint = PaintFor(*d, CurrentBrush(*d));
  // A brush that paints nothing ends codes that use the pattern. Others, such as 0x55, must still
  // run, so a solid paint stands in that they do not look at.
  if (paint.kind == Paint::Kind::kNone) {
    if (Rop3UsesPattern(code)) return TRUE;
    paint = Paint::Solid(0);
  }
  canvas.PatternBlit(box, paint, code);
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return CLR_INVALID;
  const POINT p = ToDevice(d->state, POINT{x, y});
  {
    // The block ends this canvas before GetPixel opens its own. The result is the colour read
    // back, which need not equal the one asked for.
    Canvas canvas(*d, RECT{p.x, p.y, p.x + 1, p.y + 1});
    if (!canvas.Visible(p.x, p.y)) return CLR_INVALID;
    canvas.Pixel(p.x, p.y, ResolveColor(*d, color), R2_COPYPEN);
  }
  return GetPixel(dc, x, y);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return CLR_INVALID;
  const POINT p = ToDevice(d->state, POINT{x, y});
  Canvas canvas(*d, RECT{p.x, p.y, p.x + 1, p.y + 1});
  if (!canvas.Visible(p.x, p.y)) return CLR_INVALID;
  return ColorRefFromPixel(canvas.Read(p.x, p.y));
}
