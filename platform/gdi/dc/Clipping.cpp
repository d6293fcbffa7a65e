/*
 * Manages region handles and the clip region each DC carries, and answers which part of a DC can
 * be drawn on. A DC's own clip is held in device coordinates beside a flag telling whether there
 * is one, while its base clip is in surface coordinates; the helpers shift between the two by the
 * DC's origin. Calls that change the clip report the shape of the clip now in effect, not of the
 * region passed in. Clip rectangles arrive in logical units and go through the DC's mapping first.
 */
#include <algorithm>

#include "platform/gdi/dc/DeviceContext.h"
#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/gdi/dc/VectorTarget.h"

namespace {

int Complexity(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.IsSimple() ? SIMPLEREGION : COMPLEXREGION;
}

// The DC's whole drawing area in device coordinates, what an absent clip
// region stands for.
Region DeviceArea(const DcObject& dc) {
  // The base clip is in surface coordinates, so the origin is taken away: with the origin at (10,
  // 20), an area (0, 0)-(100, 100) becomes (-10, -20)-(90, 80).
  Region area = dc.baseClip;
  area.Offset(-dc.origin.x, -dc.origin.y);
  return area;
}

Region DeviceClip(const DcObject& dc) {
  // A vector device has a page but no pixels to measure it by.
  if (VectorTargetOf(dc) != nullptr) return VectorClip(dc);
  // SurfaceClip has already cut the DC's own clip to the target, so only the shift back to device
  // coordinates is left.
  Region clip = SurfaceClip(dc);
  clip.Offset(-dc.origin.x, -dc.origin.y);
  return clip;
}

// Stores the region whole, even where it reaches past the drawing area, but reports what is left
// after cutting. A clip wholly outside the area is kept and reported as NULLREGION.
int SetClip(DcObject& dc, Region clip) {
  dc.state.hasClip = true;
  dc.state.clip = std::move(clip);
  return Complexity(DeviceClip(dc));
}

HRGN AddRegion(Region region) {
  auto object = std::make_unique<RegionObject>();
  object->region = std::move(region);
  return AddGdiObject(std::move(object));
}

}  // namespace

const Region* RegionFromHandle(HRGN region) {
  const RegionObject* object = FindRegion(region);
  // The pointer leads into the region object itself, so it must not be kept beyond that object's
  // life.
  return object == nullptr ? nullptr : &object->region;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // Corners given in either order make the same rectangle.
  return AddRegion(Region(
      RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect == nullptr ? 0 : CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionObject* object = FindRegion(region);
  if (object == nullptr) return FALSE;
  object->region = Region(
      RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return TRUE;
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  RegionObject* out = FindRegion(destination);
  const RegionObject* a = FindRegion(source1);
  const RegionObject* b = FindRegion(source2);
  // RGN_COPY takes the first source alone, so a missing second one matters only in the other
  // modes.
  if (out == nullptr || a == nullptr || (mode != RGN_COPY && b == nullptr)) return ERROR;
  switch (mode) {
    case RGN_AND:
      out->region = a->region.Intersect(b->region);
      break;
    case RGN_OR:
      out->region = a->region.Union(b->region);
      break;
    case RGN_XOR:
      out->region = a->region.Xor(b->region);
      break;
    case RGN_DIFF:
      out->region = a->region.Subtract(b->region);
      break;
    case RGN_COPY:
      out->region = a->region;
      break;
    // An unknown mode leaves the destination as it was.
    default:
      return ERROR;
  }
  return Complexity(out->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* object = FindRegion(region);
  if (object == nullptr) return ERROR;
  object->region.Offset(dx, dy);
  return Complexity(object->region);
}

int GetRgnBox(HRGN region, RECT* box) {
  const RegionObject* object = FindRegion(region);
  if (object == nullptr || box == nullptr) return ERROR;
  *box = object->region.Bounds();
  return Complexity(object->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  const RegionObject* object = FindRegion(region);
  return object != nullptr && object->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  const RegionObject* ra = FindRegion(a);
  const RegionObject* rb = FindRegion(b);
  return ra != nullptr && rb != nullptr && ra->region == rb->region ? TRUE : FALSE;
}

int SelectClipRgn(HDC dc, HRGN region) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  // No region means no clip of its own, which differs from an empty region: that one would stop
  // all drawing.
  if (region == 0) {
    d->state.hasClip = false;
    d->state.clip = Region();
    return Complexity(DeviceClip(*d));
  }
  const RegionObject* object = FindRegion(region);
  if (object == nullptr) return ERROR;
  // The DC gets a copy, so the caller may change the region afterwards without moving the clip.
  return SetClip(*d, object->region);
}

int GetClipRgn(HDC dc, HRGN region) {
  const DcObject* d = FindDc(dc);
  RegionObject* out = FindRegion(region);
  if (d == nullptr || out == nullptr) return -1;
  // Without a clip of its own the DC reports 0 and the caller's region stays untouched; the base
  // clip is not handed out.
  if (!d->state.hasClip) return 0;
  out->region = d->state.clip;
  return 1;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  const RECT rect = ToDeviceRect(d->state, RECT{left, top, right, bottom});
  // With no clip yet, the whole drawing area is the region to cut from.
  const Region current = d->state.hasClip ? d->state.clip : DeviceArea(*d);
  return SetClip(*d, current.Intersect(rect));
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  const RECT rect = ToDeviceRect(d->state, RECT{left, top, right, bottom});
  const Region current = d->state.hasClip ? d->state.clip : DeviceArea(*d);
  return SetClip(*d, current.Subtract(Region(rect)));
}

int GetClipBox(HDC dc, RECT* box) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || box == nullptr) return ERROR;
  const Region clip = DeviceClip(*d);
  const RECT bounds = clip.Bounds();
  // In modes where y grows upwards the top edge has the larger logical y, so the corners are
  // ordered again. In MM_LOENGLISH with origins at zero, device (0, 0)-(96, 96) gives the box (0,
  // -100)-(100, 0).
  const POINT a = ToLogical(d->state, POINT{bounds.left, bounds.top});
  const POINT b = ToLogical(d->state, POINT{bounds.right, bounds.bottom});
  *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return Complexity(clip);
}

BOOL RectVisible(HDC dc, const RECT* rect) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return FALSE;
  return DeviceClip(*d).Intersects(ToDeviceRect(d->state, *rect)) ? TRUE : FALSE;
}
