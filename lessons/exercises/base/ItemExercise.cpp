/*
 * Tracks the current item and lets the owner's callbacks replace the built-in measuring and
 * drawing of item text.
 */
#include "lessons/exercises/base/ItemExercise.h"

#include "lessons/exercises/base/ExerDrawing.h"

void TItemExercise::SetItemIndex(int index) {
  if (index < -1 || index >= ItemCount() || index == itemIndex_) return;
  // Called for the old and the new index, either of which may be -1, so overrides must accept
  // that.
  InvalidateItem(itemIndex_);
  itemIndex_ = index;
  InvalidateItem(itemIndex_);
}

int TItemExercise::ItemTextHeight(HDC dc, const RECT& rect, const std::u16string& text) {
  if (!OnMeasureItem) return WrappedTextHeight(dc, rect, text);
  int height = 0;
  OnMeasureItem(this, rect, text.c_str(), height);
  return height;
}

void TItemExercise::DrawItemText(TCanvas* canvas, const RECT& rect, const std::u16string& text) {
  if (!OnDrawItem) {
    DrawWrappedItemText(canvas->Handle(), rect, text);
    return;
  }
  int height = 0;
  OnDrawItem(this, canvas, rect, text.c_str(), height);
}
