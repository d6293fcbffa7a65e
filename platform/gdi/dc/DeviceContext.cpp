/*
 * Makes, saves and destroys DCs, works out what each one draws on, and holds their drawing
 * attributes. A window DC draws on a surface it was given; a memory DC draws on its selected
 * bitmap, either through a surface or, when the pixels are packed, through the bitmap itself. The
 * selected bitmap is part of the saved state and also records which DC holds it, so deleting or
 * restoring a DC has to keep both sides in step. Attribute setters hand back the earlier value, or
 * a failure value that leaves the state unchanged.
 */
#include "platform/gdi/dc/DeviceContext.h"

#include <algorithm>

#include "platform/gdi/bitmaps/DibSection.h"
#include "platform/gdi/dc/SurfaceDC.h"

namespace {

// Shared by the whole process and read at each GetDeviceCaps call, so a change shows at once in
// DCs that already exist.
int gScreenWidth = 800;
int gScreenHeight = 600;
int gScreenBits = 32;

template <typename T>
T Exchange(T& slot, T value) {
  T previous = slot;
  slot = value;
  return previous;
}

// Clears the bitmap's note of the DC holding it. Stock bitmaps are left out here as in
// ClaimBitmap, so they carry no such note.
void ReleaseBitmap(const DcObject& dc) {
  if (BitmapObject* bitmap = CurrentBitmap(dc)) {
    if (!bitmap->stock) bitmap->selectedInto = 0;
  }
}

void ClaimBitmap(HDC handle, DcObject& dc) {
  BitmapObject* bitmap = CurrentBitmap(dc);
  if (bitmap == nullptr) return;
  if (!bitmap->stock) bitmap->selectedInto = handle;
  // The drawing area follows the bitmap: after a restore the selected one may differ in size from
  // the one before. Without a bitmap the old area stays.
  dc.baseClip = Region(RECT{0, 0, bitmap->Width(), bitmap->Height()});
}

}  // namespace

Surface* TargetSurface(const DcObject& dc) {
  if (!dc.memory) return dc.windowSurface;
  BitmapObject* bitmap = CurrentBitmap(dc);
  // A packed bitmap has no surface to offer and is found through TargetPackedBitmap instead, so at
  // most one of the two gives a result for a DC.
  return bitmap == nullptr || bitmap->Packed() ? nullptr : &bitmap->surface;
}

BitmapObject* TargetPackedBitmap(const DcObject& dc) {
  BitmapObject* bitmap = dc.memory ? CurrentBitmap(dc) : nullptr;
  return bitmap != nullptr && bitmap->Packed() ? bitmap : nullptr;
}

SIZE TargetSize(const DcObject& dc) {
  // The bitmap is asked first because a packed one has a size although TargetSurface returns null
  // for it.
  if (const BitmapObject* bitmap = dc.memory ? CurrentBitmap(dc) : nullptr)
    return SIZE{bitmap->Width(), bitmap->Height()};
  if (const Surface* surface = TargetSurface(dc)) return SIZE{surface->width, surface->height};
  return SIZE{0, 0};
}

// The range is not clipped, so the caller must keep it inside TargetSize. With nothing to read
// from, `out` is left unwritten.
void ReadTargetRow(const DcObject& dc, int y, int x, int count, std::uint32_t* out) {
  if (const BitmapObject* bitmap = dc.memory ? CurrentBitmap(dc) : nullptr) {
    bitmap->ReadRow(y, x, count, out);
  } else if (const Surface* surface = TargetSurface(dc)) {
    std::copy_n(surface->Row(y) + x, count, out);
  }
}

Region SurfaceClip(const DcObject& dc) {
  const SIZE size = TargetSize(dc);
  if (size.cx <= 0 || size.cy <= 0) return Region();
  // The base clip was set earlier while the size is read now, so a surface that has shrunk since
  // is not drawn past its end.
  Region clip = dc.baseClip.Intersect(RECT{0, 0, size.cx, size.cy});
  if (dc.state.hasClip) {
    Region own = dc.state.clip;
    // The DC's own clip is in device coordinates. With the origin at (10, 20), a clip of (0,
    // 0)-(50, 50) covers (10, 20)-(60, 70) on the surface.
    own.Offset(dc.origin.x, dc.origin.y);
    clip = clip.Intersect(own);
  }
  return clip;
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip) {
  if (surface == nullptr) return 0;
  auto dc = std::make_unique<DcObject>();
  dc->windowSurface = surface;
  dc->origin = origin;
  dc->baseClip = clip;
  return AddGdiObject(std::move(dc));
}

void DestroySurfaceDC(HDC dc) { DeleteDC(dc); }

void SetScreenBitsPerPixel(int bits) { gScreenBits = bits; }

void SetScreenSize(int width, int height) {
  gScreenWidth = width;
  gScreenHeight = height;
}

BOOL SetDeviceResolution(HDC dc, int dpiX, int dpiY) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || !d->memory || dpiX <= 0 || dpiY <= 0) return FALSE;
  d->resolution = SIZE{dpiX, dpiY};
  return TRUE;
}

HDC CreateCompatibleDC(HDC dc) {
  // A zero handle is accepted and leaves the default resolution; a non-zero handle that names no
  // DC is refused.
  const DcObject* source = dc == 0 ? nullptr : FindDc(dc);
  if (dc != 0 && source == nullptr) return 0;
  auto memory = std::make_unique<DcObject>();
  memory->memory = true;
  if (source != nullptr) memory->resolution = source->resolution;
  memory->state.bitmap = DefaultMonoBitmap();
  memory->baseClip = Region(RECT{0, 0, 1, 1});
  return AddGdiObject(std::move(memory));
}

BOOL DeleteDC(HDC dc) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  // This must come before the removal, which ends the use of `d`; otherwise the bitmap would go on
  // naming a DC that is gone.
  ReleaseBitmap(*d);
  RemoveGdiObject(dc);
  return TRUE;
}

int SaveDC(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  d->saved.push_back(d->state);
  // Levels count from 1, so the new depth is also the number that RestoreDC takes to get back to
  // this state.
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int savedDc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const int depth = int(d->saved.size());
  // Negative values count back from the latest save. With three saves, -1 gives level 3 and -3
  // gives level 1, while -4 gives 0 and is refused below.
  const int level = savedDc < 0 ? depth + 1 + savedDc : savedDc;
  if (level < 1 || level > depth) return FALSE;
  // The current bitmap has to be let go while the state still names it; the next line may put
  // another in its place.
  ReleaseBitmap(*d);
  d->state = d->saved[std::size_t(level - 1)];
  // The restored level goes along with those above it: restoring level 2 of 3 leaves one save.
  d->saved.resize(std::size_t(level - 1));
  // Only a memory DC takes its area from a bitmap; a window DC keeps the base clip it was created
  // with.
  if (d->memory) ClaimBitmap(dc, *d);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  // A device answers first, and the display values below serve for whatever it declines.
  if (int value = 0; d->device != nullptr && d->device->Caps(index, value)) return value;
  const BitmapObject* bitmap = CurrentBitmap(*d);
  const bool mono = bitmap != nullptr && bitmap->Monochrome();
  switch (index) {
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:
      // Millimetres at 96 pixels an inch, multiplied before dividing to keep precision: 800 pixels
      // give 203200 / 960 = 211, rounded down.
      return gScreenWidth * 254 / 960;
    case VERTSIZE:
      return gScreenHeight * 254 / 960;
    case HORZRES:
      return gScreenWidth;
    case VERTRES:
      return gScreenHeight;
    case BITSPIXEL:
      // A colour memory DC reports 32 whatever the screen depth is set to.
      return mono ? 1 : d->memory ? 32 : gScreenBits;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
      return d->resolution.cx;
    case LOGPIXELSY:
      return d->resolution.cy;
    case COLORRES:
      return 24;
    default:
      return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DcObject* d = FindDc(dc);
  return d == nullptr ? CLR_INVALID : Exchange(d->state.textColor, color);
}
COLORREF GetTextColor(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? CLR_INVALID : d->state.textColor;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  DcObject* d = FindDc(dc);
  return d == nullptr ? CLR_INVALID : Exchange(d->state.bkColor, color);
}
COLORREF GetBkColor(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? CLR_INVALID : d->state.bkColor;
}
int SetBkMode(HDC dc, int mode) {
  DcObject* d = FindDc(dc);
  // No valid mode is 0, so that result can only mean failure. The other mode setters rely on the
  // same thing.
  if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return Exchange(d->state.bkMode, mode);
}
int GetBkMode(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? 0 : d->state.bkMode;
}
int SetROP2(HDC dc, int rop2) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return Exchange(d->state.rop2, rop2);
}
int GetROP2(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? 0 : d->state.rop2;
}
int SetStretchBltMode(HDC dc, int mode) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Exchange(d->state.stretchMode, mode);
}
int GetStretchBltMode(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? 0 : d->state.stretchMode;
}
int SetPolyFillMode(HDC dc, int mode) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || (mode != ALTERNATE && mode != WINDING)) return 0;
  return Exchange(d->state.polyFillMode, mode);
}
int GetPolyFillMode(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? 0 : d->state.polyFillMode;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT old = Exchange(d->state.brushOrigin, POINT{x, y});
  if (previous != nullptr) *previous = old;
  return TRUE;
}

// Keeps the point as given, without mapping it, so a later change of mapping does not alter the
// stored numbers.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT old = Exchange(d->state.position, POINT{x, y});
  if (previous != nullptr) *previous = old;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || position == nullptr) return FALSE;
  *position = d->state.position;
  return TRUE;
}
