/*
 * Keeps a wide caption and has the inherited painting draw it in place of the 8-bit one.
 */
#include "controls/buttons/CheckBoxW.h"

void TCheckboxW::SetCaptionW(const std::u16string& caption) {
  captionW_ = caption;
  Invalidate();
}

void TCheckboxW::PaintCheck(HDC dest, TColor boxColor, bool erase) {
  PaintCheckWith(dest, boxColor, erase,
                 [this](TCanvas& canvas) { PaintCaptionW(canvas, Checked(), captionW_); });
}
