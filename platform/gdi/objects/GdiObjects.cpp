/*
 * Keeps pens, brushes, fonts, bitmaps and palettes in one handle table, and creates, selects,
 * describes and deletes them. A DC's state stores plain handles, which are looked up again at each
 * use; when one no longer finds its object, the matching stock object stands in. The stock objects
 * are built together on first need and carry a flag that keeps DeleteObject from removing them.
 * Bitmaps have an extra rule: they remember the memory DC they are selected into, and that ties
 * SelectBitmap and DeleteObject together.
 */
#include "platform/gdi/objects/GdiObjects.h"

#include <cstring>

#include "platform/base/HandleTable.h"
#include "platform/gdi/bitmaps/DibSection.h"
#include "platform/gdi/objects/Palettes.h"
#include "platform/gdi/objects/SystemColors.h"

namespace {

constexpr std::uint32_t kFirstGdiHandle = 0x100;
// The highest brush argument meaning a system colour is the last colour index plus one, which
// equals the count, so the first handle has to lie beyond it.
static_assert(kFirstGdiHandle > kSystemColorCount);

// Handles start above the values a brush argument may carry as a system
// colour (COLOR_xxx + 1), so that no live brush can be taken for one.
// Never destroyed: a library may release its objects when it is unloaded,
// after the program's own statics are gone.
HandleTable<GdiObject>& Table() {
  static auto* const table = new HandleTable<GdiObject>(kFirstGdiHandle);
  return *table;
}

// The flag is set before the object enters the table. DeleteObject relies on it to report success
// and leave the object alone.
template <typename T>
std::unique_ptr<T> Stock() {
  auto object = std::make_unique<T>();
  object->stock = true;
  return object;
}

std::unique_ptr<GdiObject> StockBrush(UINT style, COLORREF color) {
  auto brush = Stock<BrushObject>();
  brush->style = style;
  brush->color = color;
  return brush;
}

std::unique_ptr<GdiObject> StockPen(UINT style, COLORREF color) {
  auto pen = Stock<PenObject>();
  pen->style = style;
  pen->color = color;
  return pen;
}

std::unique_ptr<GdiObject> StockFont(const char16_t* face, LONG height, LONG weight) {
  auto font = Stock<FontObject>();
  font->logFont.lfHeight = height;
  font->logFont.lfWeight = weight;
  // Stops one short of the array's end, so a long face name never overwrites the last element,
  // which is kept for the terminator.
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) font->logFont.lfFaceName[i] = face[i];
  return font;
}

std::unique_ptr<GdiObject> StockPalette() {
  auto palette = Stock<PaletteObject>();
  palette->entries = DefaultPaletteEntries();
  return palette;
}

// Sized by the highest index in use. An index the constructor does not fill stays 0, and
// GetStockObject then returns 0 for it.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

struct StockObjects {
  HGDIOBJ handles[kStockCount] = {};
  HBITMAP monoBitmap = 0;

  StockObjects() {
    handles[WHITE_BRUSH] = AddGdiObject(StockBrush(BS_SOLID, RGB(255, 255, 255)));
    handles[LTGRAY_BRUSH] = AddGdiObject(StockBrush(BS_SOLID, RGB(192, 192, 192)));
    handles[GRAY_BRUSH] = AddGdiObject(StockBrush(BS_SOLID, RGB(128, 128, 128)));
    handles[DKGRAY_BRUSH] = AddGdiObject(StockBrush(BS_SOLID, RGB(64, 64, 64)));
    handles[BLACK_BRUSH] = AddGdiObject(StockBrush(BS_SOLID, RGB(0, 0, 0)));
    handles[NULL_BRUSH] = AddGdiObject(StockBrush(BS_NULL, 0));
    handles[WHITE_PEN] = AddGdiObject(StockPen(PS_SOLID, RGB(255, 255, 255)));
    handles[BLACK_PEN] = AddGdiObject(StockPen(PS_SOLID, RGB(0, 0, 0)));
    handles[NULL_PEN] = AddGdiObject(StockPen(PS_NULL, 0));
    handles[OEM_FIXED_FONT] = AddGdiObject(StockFont(u"Terminal", 12, 400));
    handles[ANSI_FIXED_FONT] = AddGdiObject(StockFont(u"Courier", 13, 400));
    handles[ANSI_VAR_FONT] = AddGdiObject(StockFont(u"MS Sans Serif", 13, 400));
    handles[SYSTEM_FONT] = AddGdiObject(StockFont(u"System", 16, 700));
    handles[DEVICE_DEFAULT_FONT] = AddGdiObject(StockFont(u"System", 16, 700));
    handles[DEFAULT_PALETTE] = AddGdiObject(StockPalette());
    handles[SYSTEM_FIXED_FONT] = AddGdiObject(StockFont(u"Fixedsys", 15, 400));
    handles[DEFAULT_GUI_FONT] = AddGdiObject(StockFont(u"MS Shell Dlg", -11, 400));
    // This 1 x 1 monochrome bitmap stands in for memory DCs that have no live bitmap selected. As
    // a stock object it records no owner, so any number of DCs can share it.
    auto mono = NewPackedBitmap(1, 1, 1, false);
    mono->stock = true;
    monoBitmap = AddGdiObject(std::move(mono));
  }
};

// Built on the first call, which also brings the handle table into being through AddGdiObject.
const StockObjects& Stocks() {
  static const StockObjects stocks;
  return stocks;
}

// Resolves a selected handle to its object, or to the stock object when the handle is 0, stale or
// of another kind. The second lookup is dereferenced unchecked, which holds because DeleteObject
// never removes stock objects. The reference is good only as long as the object stays in the
// table.
template <typename T>
const T& Selected(HGDIOBJ selected, int stockIndex, GdiKind kind) {
  if (const T* object = FindGdi<T>(selected, kind)) return *object;
  return *FindGdi<T>(Stocks().handles[stockIndex], kind);
}

// A null `out` asks for the size needed. Otherwise at most `size` bytes are copied, so a short
// buffer gets the leading part of the structure and the return value says how much; a size of zero
// or less copies nothing.
template <typename T>
int CopyOut(const T& value, int size, void* out) {
  if (out == nullptr) return int(sizeof(T));
  const int n = size < int(sizeof(T)) ? size : int(sizeof(T));
  if (n <= 0) return 0;
  std::memcpy(out, &value, std::size_t(n));
  return n;
}

// What was selected before, as GetCurrentObject names it: a DC that never had
// an object of this kind selected answers with the stock default, so that
// selecting the answer back restores the DC.
HGDIOBJ Swap(HDC dc, UINT type, HGDIOBJ& slot, HGDIOBJ object) {
  // Must run before the slot is overwritten, since GetCurrentObject reads that same slot.
  HGDIOBJ previous = GetCurrentObject(dc, type);
  slot = object;
  return previous;
}

HGDIOBJ SelectBitmap(HDC dc, DcObject& dcObject, HGDIOBJ handle, BitmapObject& bitmap) {
  if (!dcObject.memory) return 0;
  // A bitmap can be the surface of one DC at a time. An owner that no longer exists does not
  // count, so a bitmap outlives its DC and can be selected elsewhere.
  if (bitmap.selectedInto != 0 && bitmap.selectedInto != dc && FindDc(bitmap.selectedInto) != nullptr)
    return 0;
  // The old bitmap is released before the new one is claimed. When both are the same bitmap, the
  // opposite order would leave it without an owner, and DeleteObject would then remove a surface
  // still in use.
  if (BitmapObject* old = CurrentBitmap(dcObject)) {
    if (!old->stock) old->selectedInto = 0;
  }
  if (!bitmap.stock) bitmap.selectedInto = dc;
  // Drawing is limited to the surface, so the base clip has to take the size of each newly
  // selected bitmap.
  dcObject.baseClip = Region(RECT{0, 0, bitmap.Width(), bitmap.Height()});
  return Swap(dc, OBJ_BITMAP, dcObject.state.bitmap, handle);
}

}  // namespace

std::uint32_t AddGdiObject(std::unique_ptr<GdiObject> object) { return Table().Add(std::move(object)); }
GdiObject* FindGdiObject(HGDIOBJ handle) { return Table().Find(handle); }
std::unique_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle) { return Table().Remove(handle); }

const PenObject& CurrentPen(const DcObject& dc) {
  return Selected<PenObject>(dc.state.pen, BLACK_PEN, GdiKind::kPen);
}
const BrushObject& CurrentBrush(const DcObject& dc) {
  return Selected<BrushObject>(dc.state.brush, WHITE_BRUSH, GdiKind::kBrush);
}
const PaletteObject& CurrentPalette(const DcObject& dc) {
  return Selected<PaletteObject>(dc.state.palette, DEFAULT_PALETTE, GdiKind::kPalette);
}
LOGFONTW CurrentLogFont(const DcObject& dc) {
  return Selected<FontObject>(dc.state.font, SYSTEM_FONT, GdiKind::kFont).logFont;
}
// Returns null for a DC that is not a memory DC, so callers have to check; a memory DC without a
// live bitmap gets the stock one.
BitmapObject* CurrentBitmap(const DcObject& dc) {
  if (!dc.memory) return nullptr;
  if (BitmapObject* bitmap = FindBitmap(dc.state.bitmap)) return bitmap;
  return FindBitmap(Stocks().monoBitmap);
}
HFONT DefaultFontHandle() { return Stocks().handles[SYSTEM_FONT]; }

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= kStockCount) return 0;
  return Stocks().handles[index];
}

HBITMAP DefaultMonoBitmap() { return Stocks().monoBitmap; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  DcObject* dcObject = FindDc(dc);
  GdiObject* object = FindGdiObject(handle);
  if (dcObject == nullptr || object == nullptr) return 0;
  DcState& state = dcObject->state;
  switch (object->kind) {
    case GdiKind::kPen:
      return Swap(dc, OBJ_PEN, state.pen, handle);
    case GdiKind::kBrush:
      return Swap(dc, OBJ_BRUSH, state.brush, handle);
    case GdiKind::kFont:
      return Swap(dc, OBJ_FONT, state.font, handle);
    case GdiKind::kBitmap:
      return SelectBitmap(dc, *dcObject, handle, static_cast<BitmapObject&>(*object));
    case GdiKind::kRegion: {
      // For a region the result is SelectClipRgn's region code and not a previous handle, so it
      // cannot be selected back.
      const int result = SelectClipRgn(dc, handle);
      return HGDIOBJ(result);
    }
    default:
      return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  const DcObject* dcObject = FindDc(dc);
  if (dcObject == nullptr) return 0;
  const DcState& state = dcObject->state;
  // A handle whose object has been deleted counts as not selected, in line with what the drawing
  // code falls back to.
  const auto orStock = [](HGDIOBJ selected, int stockIndex) {
    return FindGdiObject(selected) != nullptr ? selected : GetStockObject(stockIndex);
  };
  switch (type) {
    case OBJ_PEN:
      return orStock(state.pen, BLACK_PEN);
    case OBJ_BRUSH:
      return orStock(state.brush, WHITE_BRUSH);
    case OBJ_FONT:
      return orStock(state.font, SYSTEM_FONT);
    case OBJ_PAL:
      return orStock(state.palette, DEFAULT_PALETTE);
    case OBJ_BITMAP:
      if (!dcObject->memory) return 0;
      return FindBitmap(state.bitmap) != nullptr ? state.bitmap : Stocks().monoBitmap;
    default:
      return 0;
  }
}

DWORD GetObjectType(HGDIOBJ handle) {
  const GdiObject* object = FindGdiObject(handle);
  if (object == nullptr) return 0;
  switch (object->kind) {
    case GdiKind::kPen:
      return OBJ_PEN;
    case GdiKind::kBrush:
      return OBJ_BRUSH;
    case GdiKind::kFont:
      return OBJ_FONT;
    case GdiKind::kBitmap:
      return OBJ_BITMAP;
    case GdiKind::kPalette:
      return OBJ_PAL;
    case GdiKind::kRegion:
      return OBJ_REGION;
    case GdiKind::kDc:
      return static_cast<const DcObject*>(object)->memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

// DCs are refused here, and deleting a stock object succeeds without doing anything. Pens, brushes
// and fonts are removed even while selected; a DC still holding such a handle drops back to the
// stock object at its next lookup.
BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  if (object == nullptr || object->kind == GdiKind::kDc) return FALSE;
  if (object->stock) return TRUE;
  // A bitmap selected into a live DC is that DC's drawing surface.
  if (object->kind == GdiKind::kBitmap) {
    const HDC owner = static_cast<BitmapObject*>(object)->selectedInto;
    if (owner != 0 && FindDc(owner) != nullptr) return FALSE;
  }
  RemoveGdiObject(handle);
  return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, void* out) {
  const GdiObject* object = FindGdiObject(handle);
  if (object == nullptr) return 0;
  switch (object->kind) {
    case GdiKind::kPen: {
      const auto& pen = static_cast<const PenObject&>(*object);
      LOGPEN logPen;
      logPen.lopnStyle = pen.style;
      logPen.lopnWidth.x = pen.width;
      logPen.lopnColor = pen.color;
      return CopyOut(logPen, size, out);
    }
    case GdiKind::kBrush: {
      const auto& brush = static_cast<const BrushObject&>(*object);
      LOGBRUSH logBrush;
      logBrush.lbStyle = brush.style;
      logBrush.lbColor = brush.color;
      return CopyOut(logBrush, size, out);
    }
    case GdiKind::kFont:
      return CopyOut(static_cast<const FontObject&>(*object).logFont, size, out);
    case GdiKind::kBitmap:
      return GetBitmapObject(static_cast<const BitmapObject&>(*object), size, out);
    case GdiKind::kPalette: {
      // A palette is described by its number of entries alone, as a 16-bit value, so a full answer
      // is two bytes long.
      const WORD count = WORD(static_cast<const PaletteObject&>(*object).entries.size());
      return CopyOut(count, size, out);
    }
    default:
      return 0;
  }
}

// Fonts are the one kind whose structure contains text, so everything else is passed on to
// GetObjectW.
int GetObjectA(HGDIOBJ handle, int size, void* out) {
  const FontObject* font = FindFont(handle);
  if (font == nullptr) return GetObjectW(handle, size, out);
  LOGFONTA narrow;
  CopyLogFontNumbers(font->logFont, narrow);
  for (int i = 0; i < LF_FACESIZE; ++i) {
    const char16_t c = font->logFont.lfFaceName[i];
    // Characters below 0x100 keep their value, so U+00E9 becomes the byte 0xE9, while U+0416 turns
    // into a question mark. The terminating zero passes through the same way.
    narrow.lfFaceName[i] = c < 0x100 ? char(c) : '?';
  }
  return CopyOut(narrow, size, out);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Bits outside the style mask are dropped before the range check, so they neither fail the call
  // nor reach the stored style.
  const UINT kind = UINT(style) & PS_STYLE_MASK;
  if (kind > PS_INSIDEFRAME) return 0;
  auto pen = std::make_unique<PenObject>();
  pen->style = kind;
  // A negative width is stored as 0, and PenWidth later raises 0 to one device pixel.
  pen->width = width < 0 ? 0 : width;
  pen->color = color;
  return AddGdiObject(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen == nullptr ? 0 : CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<BrushObject>();
  brush->color = color;
  return AddGdiObject(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return 0;
  switch (brush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
      // Hands out the shared stock brush instead of a new one; the caller may still pass it to
      // DeleteObject, which leaves it in place.
      return GetStockObject(NULL_BRUSH);
    case BS_PATTERN:
      // For a pattern brush the hatch field carries the bitmap's handle.
      return CreatePatternBrush(HBITMAP(brush->lbHatch));
    default:
      return 0;
  }
}

// The brush takes its own copy of the pixels, row by row, so the bitmap may be changed or deleted
// afterwards. Empty bitmaps are refused because a pattern needs at least one pixel to repeat.
HBRUSH CreatePatternBrush(HBITMAP handle) {
  BitmapObject* bitmap = FindBitmap(handle);
  if (bitmap == nullptr || bitmap->Width() == 0 || bitmap->Height() == 0) return 0;
  auto brush = std::make_unique<BrushObject>();
  brush->style = BS_PATTERN;
  brush->pattern.Resize(bitmap->Width(), bitmap->Height());
  for (int y = 0; y < bitmap->Height(); ++y) bitmap->ReadRow(y, 0, bitmap->Width(), brush->pattern.Row(y));
  brush->monoPattern = bitmap->Monochrome();
  return AddGdiObject(std::move(brush));
}
