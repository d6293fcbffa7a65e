// The objects behind GDI handles. Every kind lives in one checked table, so
// a handle names exactly one object and a stale handle finds nothing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/dc/Surface.h"

enum class GdiKind { kPen, kBrush, kFont, kBitmap, kPalette, kRegion, kDc };

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiKind kind;
  bool stock = false;
};

struct PenObject final : GdiObject {
  PenObject() : GdiObject(GdiKind::kPen) {}
  UINT style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
};

struct BrushObject final : GdiObject {
  BrushObject() : GdiObject(GdiKind::kBrush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  // A pattern brush's pixels (0x00RRGGBB); a monochrome pattern is drawn in
  // the DC's text colour (black pixels) and background colour (white ones).
  Surface pattern;
  bool monoPattern = false;
};

struct FontObject final : GdiObject {
  FontObject() : GdiObject(GdiKind::kFont) {}
  LOGFONTW logFont;
};

struct PaletteObject final : GdiObject {
  PaletteObject() : GdiObject(GdiKind::kPalette) {}
  std::vector<PALETTEENTRY> entries;
};

struct RegionObject final : GdiObject {
  RegionObject() : GdiObject(GdiKind::kRegion) {}
  Region region;
};

// A bitmap. A compatible (device) bitmap keeps its pixels in `surface`. A
// DIB section and a monochrome bitmap keep them only packed in `bits` (the
// DIB layout the caller sees, written into directly); drawing converts the
// rows it touches while it runs.
struct BitmapObject final : GdiObject {
  BitmapObject() : GdiObject(GdiKind::kBitmap) {}
  BitmapObject(const BitmapObject&) = delete;
  BitmapObject& operator=(const BitmapObject&) = delete;
  // A packed bitmap holds its pixels in the same block as itself (see
  // NewPackedBitmapObject), so that a picture made and dropped costs one
  // allocation. Every bitmap's memory comes from malloc or calloc.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, std::size_t bitsSize, bool cleared);
  static void operator delete(void* memory) { std::free(memory); }
  static void operator delete(void* memory, std::size_t, bool) { std::free(memory); }

  Surface surface;  // empty when packed
  int bitsPixel = 32;
  bool dibSection = false;
  BITMAPINFOHEADER header;  // as the DIB section was made
  DibLayout layout;         // of `bits`
  BYTE* bits = nullptr;     // behind the object in its block
  std::size_t bitsSize = 0;
  HDC selectedInto = 0;

  bool Packed() const { return bits != nullptr; }
  bool Monochrome() const { return bitsPixel == 1; }
  int Width() const { return Packed() ? layout.width : surface.width; }
  int Height() const { return Packed() ? layout.height : surface.height; }
  // Pixels [x, x + count) of row y (from the top), inside the bitmap.
  void ReadRow(int y, int x, int count, std::uint32_t* out) const;
  // Stores the pixels of `rect` (inside the bitmap) from `from`, whose rows
  // start at column rect.left. Packed
  // bits change only where a pixel differs from what they hold, so colour
  // indices and alpha bytes nobody drew over stay.
  void WriteRows(const RECT& rect, const PixelRows& from);
};

// Saved and restored as a whole by SaveDC/RestoreDC.
struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HPALETTE palette = 0;
  HBITMAP bitmap = 0;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int justifyExtra = 0;  // pixels spread over the break characters of a string
  int justifyBreaks = 0;
  POINT position;
  POINT brushOrigin;
  int mapMode = MM_TEXT;
  POINT windowOrigin;
  POINT viewportOrigin;
  SIZE windowExtent{1, 1};
  SIZE viewportExtent{1, 1};
  bool hasClip = false;
  Region clip;  // device coordinates
};

class VectorTarget;

// A device with its own page behind a DC (a printer): it answers the
// device capabilities a screen cannot, and goes with the DC.
struct DcDevice {
  virtual ~DcDevice() = default;
  // True when the device answers this GetDeviceCaps index itself.
  virtual bool Caps(int index, int& value) const = 0;
  // Where drawing goes as shapes, text and pictures rather than pixels;
  // null for a device with pixels.
  virtual VectorTarget* Vectors() { return nullptr; }
};

struct DcObject final : GdiObject {
  DcObject() : GdiObject(GdiKind::kDc) {}
  std::unique_ptr<DcDevice> device;
  bool memory = false;
  Surface* windowSurface = nullptr;
  POINT origin;             // where device (0,0) lies on the surface
  Region baseClip;          // surface coordinates; for memory DCs the bitmap's bounds
  SIZE resolution{96, 96};  // pixels an inch, as LOGPIXELSX/Y report them
  DcState state;
  std::vector<DcState> saved;
};

// The numeric fields of a LOGFONTA or LOGFONTW into the other form.
template <typename To, typename From>
void CopyLogFontNumbers(const From& from, To& to) {
  to.lfHeight = from.lfHeight;
  to.lfWidth = from.lfWidth;
  to.lfEscapement = from.lfEscapement;
  to.lfOrientation = from.lfOrientation;
  to.lfWeight = from.lfWeight;
  to.lfItalic = from.lfItalic;
  to.lfUnderline = from.lfUnderline;
  to.lfStrikeOut = from.lfStrikeOut;
  to.lfCharSet = from.lfCharSet;
  to.lfOutPrecision = from.lfOutPrecision;
  to.lfClipPrecision = from.lfClipPrecision;
  to.lfQuality = from.lfQuality;
  to.lfPitchAndFamily = from.lfPitchAndFamily;
}

// The one table of GDI objects.
std::uint32_t AddGdiObject(std::unique_ptr<GdiObject> object);
GdiObject* FindGdiObject(HGDIOBJ handle);
std::unique_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle);

template <typename T>
T* FindGdi(HGDIOBJ handle, GdiKind kind) {
  GdiObject* object = FindGdiObject(handle);
  return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline PenObject* FindPen(HGDIOBJ h) { return FindGdi<PenObject>(h, GdiKind::kPen); }
inline BrushObject* FindBrush(HGDIOBJ h) { return FindGdi<BrushObject>(h, GdiKind::kBrush); }
inline FontObject* FindFont(HGDIOBJ h) { return FindGdi<FontObject>(h, GdiKind::kFont); }
inline BitmapObject* FindBitmap(HGDIOBJ h) { return FindGdi<BitmapObject>(h, GdiKind::kBitmap); }
inline PaletteObject* FindPalette(HGDIOBJ h) { return FindGdi<PaletteObject>(h, GdiKind::kPalette); }
inline RegionObject* FindRegion(HGDIOBJ h) { return FindGdi<RegionObject>(h, GdiKind::kRegion); }
inline DcObject* FindDc(HDC h) { return FindGdi<DcObject>(h, GdiKind::kDc); }

// The objects a DC draws with: its selection, or the default when the
// selected handle was deleted meanwhile.
const PenObject& CurrentPen(const DcObject& dc);
const BrushObject& CurrentBrush(const DcObject& dc);
const PaletteObject& CurrentPalette(const DcObject& dc);
LOGFONTW CurrentLogFont(const DcObject& dc);
BitmapObject* CurrentBitmap(const DcObject& dc);

// The font the text layer realises for a DC that has none of its own.
HFONT DefaultFontHandle();
