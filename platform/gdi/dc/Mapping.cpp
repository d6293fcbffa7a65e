/*
 * Converts between the logical units callers draw in and device pixels, and maintains the origins,
 * extents and mode that define the conversion. Each axis subtracts one origin, scales by the ratio
 * of the extents and adds the other origin; MM_TEXT skips the scaling. The fixed modes set their
 * own extents, and only the isotropic and anisotropic modes let callers change them. Whenever an
 * extent or the mode changes, the isotropic adjustment runs again, so the stored viewport extent
 * can differ from the one asked for.
 */
#include "platform/gdi/dc/Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Works in double so that the product cannot overflow a LONG, and rounds to the nearest whole
// number, halves away from zero: 10 * 96 / 254 is 3.78 and gives 4. A zero denominator gives 0
// because llround has no usable result for infinity.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
  if (denominator == 0) return 0;
  return LONG(std::llround(double(value) * numerator / denominator));
}

// Isotropic mode keeps one unit the same size on both axes: the viewport
// extent shrinks on the axis that would otherwise stretch more.
void AdjustIsotropic(DcState& state) {
  if (state.mapMode != MM_ISOTROPIC) return;
  SIZE& w = state.windowExtent;
  SIZE& v = state.viewportExtent;
  if (w.cx == 0 || w.cy == 0 || v.cx == 0 || v.cy == 0) return;
  const double scaleX = std::abs(double(v.cx) / w.cx);
  const double scaleY = std::abs(double(v.cy) / w.cy);
  // For a 100 x 100 window and a 200 x -100 viewport the scales are 2 and 1, so the viewport
  // becomes 100 x -100. Scales are compared without sign and the sign is put back, so a flipped
  // axis stays flipped.
  if (scaleX > scaleY) {
    v.cx = LONG(std::llround(scaleY * std::abs(w.cx))) * (v.cx < 0 ? -1 : 1);
  } else if (scaleY > scaleX) {
    v.cy = LONG(std::llround(scaleX * std::abs(w.cy))) * (v.cy < 0 ? -1 : 1);
  }
}

bool Scalable(const DcState& state) {
  return state.mapMode == MM_ISOTROPIC || state.mapMode == MM_ANISOTROPIC;
}

// The fixed scales of the metric and English modes at 96 pixels an inch;
// y grows upwards in them.
void SetFixedExtents(DcState& state) {
  LONG unitsPerInch = 0;
  switch (state.mapMode) {
    case MM_LOMETRIC:
      unitsPerInch = 254;
      break;
    case MM_HIMETRIC:
      unitsPerInch = 2540;
      break;
    case MM_LOENGLISH:
      unitsPerInch = 100;
      break;
    case MM_HIENGLISH:
      unitsPerInch = 1000;
      break;
    case MM_TWIPS:
      unitsPerInch = 1440;
      break;
    default:
      // MM_TEXT and the scalable modes start at one unit a pixel, with y growing downwards.
      state.windowExtent = SIZE{1, 1};
      state.viewportExtent = SIZE{1, 1};
      return;
  }
  // The window extent is one inch in the mode's units and the viewport extent the same inch in
  // pixels, so 254 units of MM_LOMETRIC cover 96 pixels. The minus sign turns y upwards.
  state.windowExtent = SIZE{unitsPerInch, unitsPerInch};
  state.viewportExtent = SIZE{96, -96};
}

template <typename T>
BOOL Report(const T& value, T* previous) {
  if (previous != nullptr) *previous = value;
  return TRUE;
}

// One getter for different fields, chosen by member pointer. A null `out` is a failure here,
// whereas Report lets the optional previous value be null.
template <typename T>
BOOL Get(HDC dc, T DcState::*field, T* out) {
  const DcObject* d = FindDc(dc);
  return d == nullptr || out == nullptr ? FALSE : Report(d->state.*field, out);
}

BOOL SetOrigin(HDC dc, POINT DcState::*field, POINT value, POINT* previous) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  // The old value must be reported before the field is overwritten.
  Report(d->state.*field, previous);
  d->state.*field = value;
  return TRUE;
}

BOOL OffsetOrigin(HDC dc, POINT DcState::*field, int dx, int dy, POINT* previous) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT o = d->state.*field;
  return SetOrigin(dc, field, POINT{o.x + dx, o.y + dy}, previous);
}

// Extents change only in the scalable modes; a zero extent is refused.
BOOL SetExtent(HDC dc, SIZE DcState::*field, SIZE value, SIZE* previous) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  // The previous extent is reported even when the new one is then ignored or refused.
  Report(d->state.*field, previous);
  // In a fixed mode the call succeeds without changing anything.
  if (!Scalable(d->state)) return TRUE;
  if (value.cx == 0 || value.cy == 0) return FALSE;
  d->state.*field = value;
  // In isotropic mode this makes the order of calls matter. Starting from extents of 1 x 1, window
  // 200 x 100 and then viewport 200 x 100 ends with a 200 x 100 viewport; the other way round the
  // viewport shrinks to 100 x 100 first and ends at 100 x 50.
  AdjustIsotropic(d->state);
  return TRUE;
}

}  // namespace

// The result is relative to the DC's own origin, which must still be added to reach a surface
// pixel. In MM_LOENGLISH with zero origins, (100, 100) becomes (96, -96).
POINT ToDevice(const DcState& s, POINT p) {
  if (s.mapMode == MM_TEXT) {
    return POINT{p.x - s.windowOrigin.x + s.viewportOrigin.x, p.y - s.windowOrigin.y + s.viewportOrigin.y};
  }
  return POINT{Scale(p.x - s.windowOrigin.x, s.viewportExtent.cx, s.windowExtent.cx) + s.viewportOrigin.x,
               Scale(p.y - s.windowOrigin.y, s.viewportExtent.cy, s.windowExtent.cy) + s.viewportOrigin.y};
}

// The same steps undone, with the extents swapped. Rounding means a round trip need not return the
// same point: 1 in MM_LOMETRIC maps to pixel 0, which maps back to 0.
POINT ToLogical(const DcState& s, POINT p) {
  if (s.mapMode == MM_TEXT) {
    return POINT{p.x - s.viewportOrigin.x + s.windowOrigin.x, p.y - s.viewportOrigin.y + s.windowOrigin.y};
  }
  return POINT{Scale(p.x - s.viewportOrigin.x, s.windowExtent.cx, s.viewportExtent.cx) + s.windowOrigin.x,
               Scale(p.y - s.viewportOrigin.y, s.windowExtent.cy, s.viewportExtent.cy) + s.windowOrigin.y};
}

RECT ToDeviceRect(const DcState& state, const RECT& r) {
  const POINT a = ToDevice(state, POINT{r.left, r.top});
  const POINT b = ToDevice(state, POINT{r.right, r.bottom});
  // A flipped axis swaps the corners: (0, 0)-(100, 100) in MM_LOENGLISH has its y values at 0 and
  // -96, so the top becomes -96.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A length ignores the origins, and abs drops the sign a flipped axis would give it. In MM_TEXT
// the value comes back as passed, sign included.
int DeviceWidth(const DcState& s, int logical) {
  return s.mapMode == MM_TEXT ? logical : std::abs(Scale(logical, s.viewportExtent.cx, s.windowExtent.cx));
}

int DeviceHeight(const DcState& s, int logical) {
  return s.mapMode == MM_TEXT ? logical : std::abs(Scale(logical, s.viewportExtent.cy, s.windowExtent.cy));
}

int SetMapMode(HDC dc, int mode) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int previous = d->state.mapMode;
  // Has to be worked out before the mode is overwritten. Extents survive only a change between the
  // two scalable modes; coming from a fixed mode they start again at 1 x 1.
  const bool keepExtents = Scalable(d->state) && (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC);
  d->state.mapMode = mode;
  if (!keepExtents) SetFixedExtents(d->state);
  AdjustIsotropic(d->state);
  return previous;
}

int GetMapMode(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? 0 : d->state.mapMode;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetOrigin(dc, &DcState::windowOrigin, POINT{x, y}, previous);
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin) { return Get(dc, &DcState::windowOrigin, origin); }

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetOrigin(dc, &DcState::viewportOrigin, POINT{x, y}, previous);
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) { return Get(dc, &DcState::viewportOrigin, origin); }

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return OffsetOrigin(dc, &DcState::windowOrigin, dx, dy, previous);
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return OffsetOrigin(dc, &DcState::viewportOrigin, dx, dy, previous);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
  return SetExtent(dc, &DcState::windowExtent, SIZE{x, y}, previous);
}

BOOL GetWindowExtEx(HDC dc, SIZE* extent) { return Get(dc, &DcState::windowExtent, extent); }

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
  return SetExtent(dc, &DcState::viewportExtent, SIZE{x, y}, previous);
}

BOOL GetViewportExtEx(HDC dc, SIZE* extent) { return Get(dc, &DcState::viewportExtent, extent); }

BOOL LPtoDP(HDC dc, POINT* points, int count) {
  const DcObject* d = FindDc(dc);
  // A null array is accepted when there is nothing to convert. Points are replaced in place.
  if (d == nullptr || (points == nullptr && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToDevice(d->state, points[i]);
  return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || (points == nullptr && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToLogical(d->state, points[i]);
  return TRUE;
}
