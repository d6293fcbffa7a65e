/*
 * Fills a string list with the screen's font faces and draws a face as a kind glyph followed by
 * its name. FillFontFaces clears the list and runs one or two enumeration passes, whose callback
 * AddFace filters by type, skips names already listed and stores the glyph handle as the item's
 * object. TypeOf and DrawFontFace later work from that handle, so the TFontKindGlyphs it came from
 * must outlive its use in the items.
 */
#include "controls/fonts/FontFaces.h"

#include <cstdint>
#include <cstring>

#include "controls/fonts/FontKindGlyphs.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/modules/Resources.h"
#include "platform/text/FontEnumA.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/resources/Bitmaps.h"

namespace {

using namespace font_kind_glyphs;

MODULE_RESOURCE(kGlyphTT, vxwin::kBitmapResourceType, u"TT", kTT.data(), DWORD(kTT.size()));
MODULE_RESOURCE(kGlyphAD, vxwin::kBitmapResourceType, u"AD", kAD.data(), DWORD(kAD.size()));
MODULE_RESOURCE(kGlyphFX, vxwin::kBitmapResourceType, u"FX", kFX.data(), DWORD(kFX.size()));
MODULE_RESOURCE(kGlyphOT, vxwin::kBitmapResourceType, u"OT", kOT.data(), DWORD(kOT.size()));

// Runs parallel to kGlyphTypes and to glyphs_: one index stands for the same kind in all three, so
// they must be reordered together.
constexpr const WCHAR* kGlyphNames[] = {u"TT", u"AD", u"FX", u"OT"};
constexpr DWORD kGlyphTypes[] = {TRUETYPE_FONTTYPE, DEVICE_FONTTYPE, RASTER_FONTTYPE, 0};
// A 12-pixel glyph drawn at 2 ends at 14, which leaves a gap of two pixels before the name.
constexpr int kNameLeft = 16;

bool Passes(TFontTypes filter, DWORD type) {
  switch (filter) {
    case ftTrueType:
      return (type & TRUETYPE_FONTTYPE) != 0;
    case ftDeviceType:
      return (type & DEVICE_FONTTYPE) != 0;
    case ftRasterType:
      return (type & RASTER_FONTTYPE) != 0;
    case ftOtherType:
      return (type & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE | RASTER_FONTTYPE)) == 0;
    case ftScalable:
      return (type & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)) != 0;
    // ftSymbol also lands here, since it is a matter of character set and not of type bits;
    // FillFontFaces narrows it by the pass it runs.
    default:
      return true;
  }
}

struct Filling {
  TStrings* items;
  TFontTypes filter;
  const TFontKindGlyphs* glyphs;
};

// Returns 1 on every path, because 0 would end the enumeration early.
int AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
  const auto& filling = *reinterpret_cast<const Filling*>(data);
  const std::string name(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
  if (!Passes(filling.filter, type)) return 1;
  // Windows can report a face once per character set, and the second pass can repeat the first, so
  // the first report of a name decides its glyph.
  for (int i = 0; i < filling.items->Count(); ++i)
    if (filling.items->Strings(i) == name) return 1;
  filling.items->AddObject(name, reinterpret_cast<void*>(std::uintptr_t(filling.glyphs->ForType(type))));
  return 1;
}

}  // namespace

TFontKindGlyphs::TFontKindGlyphs() {
  for (std::size_t i = 0; i < glyphs_.size(); ++i) glyphs_[i] = LoadBitmapW(ThisModule(), kGlyphNames[i]);
}

TFontKindGlyphs::~TFontKindGlyphs() {
  for (const HBITMAP glyph : glyphs_) DeleteObject(glyph);
}

HBITMAP TFontKindGlyphs::ForType(DWORD fontType) const {
  // The first matching bit wins, so a type of 6 (TrueType and device) gets the TrueType glyph. The
  // last entry has type 0, which no bit test can match, and serves as the fallback.
  for (std::size_t i = 0; i + 1 < glyphs_.size(); ++i)
    if ((fontType & kGlyphTypes[i]) != 0) return glyphs_[i];
  return glyphs_.back();
}

DWORD TFontKindGlyphs::TypeOf(const void* glyph) const {
  for (std::size_t i = 0; i < glyphs_.size(); ++i)
    if (reinterpret_cast<const void*>(std::uintptr_t(glyphs_[i])) == glyph) return kGlyphTypes[i];
  return 0;
}

void FillFontFaces(TStrings* items, TFontTypes type, const TFontKindGlyphs& glyphs) {
  items->Clear();
  const HDC screen = GetDC(0);
  Filling filling{items, type, &glyphs};
  LOGFONTA filter;
  // For ftSymbol the general pass is skipped, which leaves the symbol character set as the sole
  // source.
  if (type != ftSymbol) {
    filter.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(screen, &filter, AddFace, LPARAM(&filling), 0);
  }
  filter.lfCharSet = SYMBOL_CHARSET;
  EnumFontFamiliesExA(screen, &filter, AddFace, LPARAM(&filling), 0);
  ReleaseDC(0, screen);
}

void DrawFontFace(HDC dc, const RECT& rect, const std::string& name, HBITMAP glyph) {
  if (glyph != 0) {
    BITMAP info{};
    GetObjectW(glyph, sizeof info, &info);
    const TMemoryDC source(dc);
    const TSelection selected(source.get(), glyph);
    const COLORREF transparent = GetPixel(source.get(), 0, info.bmHeight - 1);
    const int left = rect.left + 2;
    const int top = (rect.top + rect.bottom - info.bmHeight) / 2;
    for (int y = 0; y < info.bmHeight; ++y)
      for (int x = 0; x < info.bmWidth; ++x)
        if (const COLORREF color = GetPixel(source.get(), x, y); color != transparent)
          SetPixel(dc, left + x, top + y, color);
  }
  RECT text = rect;
  text.left += kNameLeft;
  DrawTextA(dc, name.c_str(), int(name.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
