#include "controls/buttons/RadioButtonW.h"

namespace {

constexpr int kSquare = 14;
// From the right edge when the image sits at the right.
constexpr int kRightInset = 13;

}  // namespace

void TRadioButtonW::SetCaptionW(const std::u16string& caption) {
  captionW_ = caption;
  Invalidate();
}

void TRadioButtonW::PaintRadio(HDC dest, TColor, bool erase) {
  const int left = Alignment() == taRightJustify ? 0 : ClientWidth() - kRightInset;
  const int top = (ClientHeight() - kSquare) / 2;
  PaintRadioIn(dest, {left, top, left + kSquare, top + kSquare}, erase,
               [this](TCanvas& canvas) { PaintCaptionW(canvas, Checked(), captionW_); });
}
