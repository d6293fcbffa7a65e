// The installed font faces as a sorted drop-down list, each with the glyph
// of its kind, restricted by a font-type filter.
#pragma once

#include "controls/combo/AdvComboBox.h"
#include "controls/fonts/FontFaces.h"

class TAdvFontComboBox final : public TAdvCustomComboBox {
 public:
  explicit TAdvFontComboBox(TComponent* owner);

  TFontTypes FontType() const { return fontType_; }
  void SetFontType(TFontTypes type);

  void DrawItemText(HDC dc, int index, const RECT& rect) override;

 protected:
  void CreateWnd() override;

 private:
  void Fill();

  TFontKindGlyphs glyphs_;
  TFontTypes fontType_ = ftAll;
};
