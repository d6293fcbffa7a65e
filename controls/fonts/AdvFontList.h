// The owner-drawn, sorted list of the installed font faces, each with the
// glyph of its kind, restricted by a font-type filter.
#pragma once

#include "controls/fonts/FontFaces.h"
#include "controls/lists/AdvListBox.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

class TAdvFontList final : public TAdvCustomListBox {
 public:
  explicit TAdvFontList(TComponent* owner);

  TFontTypes FontType() const { return fontType_; }
  void SetFontType(TFontTypes type);
  // The font-type bits of the selected face's kind: 4 TrueType, 2 device,
  // 1 raster, 0 other or nothing selected.
  DWORD GetSelectedFontType();
  const TFontKindGlyphs& Glyphs() const { return glyphs_; }

 protected:
  void CreateWnd() override;
  void DrawItem(int index, const RECT& rect, TOwnerDrawState state) override;

 private:
  void Fill();

  TFontKindGlyphs glyphs_;
  TFontTypes fontType_ = ftAll;
};
