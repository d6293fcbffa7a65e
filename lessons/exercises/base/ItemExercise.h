// The middle of the exercises of text items one under another (sentences,
// questions, table rows, matching pairs): the owner may measure and draw
// the items' text, and one item is the current one.
#pragma once

#include <functional>
#include <string>

#include "lessons/exercises/base/ScrolledExercise.h"

using TExerMeasureItem =
    std::function<void(TPersistent* sender, const RECT& rect, const WCHAR* content, int& height)>;
using TExerDrawItem = std::function<void(TPersistent* sender, TCanvas* canvas, const RECT& rect,
                                         const WCHAR* content, int& height)>;

class TItemExercise : public TScrolledExercise {
 public:
  explicit TItemExercise(TComponent* owner) : TScrolledExercise(owner) {}

  // -1 for none.
  int ItemIndex() const { return itemIndex_; }

  TExerMeasureItem OnMeasureItem;
  TExerDrawItem OnDrawItem;

 protected:
  virtual int ItemCount() const = 0;
  // Repaints the item's row; by default the whole exercise.
  virtual void InvalidateItem(int) { Invalidate(); }
  // Makes index (-1 for none) the current item and repaints the rows of the
  // old and the new one; an index out of range changes nothing.
  void SetItemIndex(int index);
  // The owner's height of the text in rect, else its height word-wrapped in
  // rect's width.
  int ItemTextHeight(HDC dc, const RECT& rect, const std::u16string& text);
  // The text drawn by the owner, else word-wrapped in rect.
  void DrawItemText(TCanvas* canvas, const RECT& rect, const std::u16string& text);

 private:
  int itemIndex_ = -1;
};
