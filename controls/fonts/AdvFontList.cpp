/*
 * Fills an owner-drawn list with font faces when its window is created and again when the filter
 * changes. The glyph handle stored as an item's object serves both to draw the row and to tell the
 * face's kind.
 */
#include "controls/fonts/AdvFontList.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

#include <cstdint>

TAdvFontList::TAdvFontList(TComponent* owner) : TAdvCustomListBox(owner) {
  SetSorted(true);
  SetStyle(lbOwnerDrawFixed);
}

void TAdvFontList::SetFontType(TFontTypes type) {
  if (fontType_ == type) return;
  fontType_ = type;
  Fill();
}

void TAdvFontList::Fill() { FillFontFaces(Items(), fontType_, glyphs_); }

void TAdvFontList::CreateWnd() {
  TAdvCustomListBox::CreateWnd();
  Fill();
}

DWORD TAdvFontList::GetSelectedFontType() {
  const int index = ItemIndex();
  return index < 0 ? 0 : glyphs_.TypeOf(Items()->Objects(index));
}

void TAdvFontList::DrawItem(int index, const RECT& rect, TOwnerDrawState) {
  // DrawFontFace skips the glyph's transparent pixels, so the row needs its background first.
  Canvas()->FillRect(rect);
  DrawFontFace(Canvas()->Handle(), rect, Items()->Strings(index),
               HBITMAP(std::uintptr_t(Items()->Objects(index))));
}
