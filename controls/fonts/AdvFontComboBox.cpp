/*
 * Fills a sorted drop-down list with font faces when its window is created and again when the
 * filter changes. The glyph handle stored as an item's object is read back when that item is
 * drawn.
 */
#include "controls/fonts/AdvFontComboBox.h"

#include <cstdint>

TAdvFontComboBox::TAdvFontComboBox(TComponent* owner) : TAdvCustomComboBox(owner) {
  SetStyle(acsDropDownList);
  SetSorted(true);
}

void TAdvFontComboBox::SetFontType(TFontTypes type) {
  if (fontType_ == type) return;
  fontType_ = type;
  Fill();
}

void TAdvFontComboBox::Fill() { FillFontFaces(Items(), fontType_, glyphs_); }

void TAdvFontComboBox::CreateWnd() {
  TAdvCustomComboBox::CreateWnd();
  Fill();
}

void TAdvFontComboBox::DrawItemText(HDC dc, int index, const RECT& rect) {
  if (index < 0 || index >= Items()->Count()) return;
  DrawFontFace(dc, rect, Items()->Strings(index), HBITMAP(std::uintptr_t(Items()->Objects(index))));
}
