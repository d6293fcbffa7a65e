// What the two font lists share: the font-type filter, the four kind
// glyphs each control owns, filling a string list with the installed faces
// and drawing one face item.
#pragma once

#include <array>

#include "platform/vcl/core/Strings.h"
#include "platform/vcl/graphics/Graphics.h"

enum TFontTypes { ftAll, ftTrueType, ftDeviceType, ftRasterType, ftOtherType, ftSymbol, ftScalable };

// The glyphs "TT", "AD", "FX" and "OT", in that order, loaded from the
// library's bitmap resources; each holder owns its four.
class TFontKindGlyphs final {
 public:
  TFontKindGlyphs();
  ~TFontKindGlyphs();
  TFontKindGlyphs(const TFontKindGlyphs&) = delete;
  TFontKindGlyphs& operator=(const TFontKindGlyphs&) = delete;

  // The glyph of a face reported with these font-type bits.
  HBITMAP ForType(DWORD fontType) const;
  // The font-type bits of a glyph: 4 TrueType, 2 device, 1 raster, 0 other.
  DWORD TypeOf(const void* glyph) const;

 private:
  std::array<HBITMAP, 4> glyphs_{};
};

// The faces of the screen filtered by type, once each, with their glyphs as
// the items' objects.
void FillFontFaces(TStrings* items, TFontTypes type, const TFontKindGlyphs& glyphs);
// The item's glyph at left + 2, vertically centred, its bottom-left colour
// transparent, and the name from left + 16.
void DrawFontFace(HDC dc, const RECT& rect, const std::string& name, HBITMAP glyph);
