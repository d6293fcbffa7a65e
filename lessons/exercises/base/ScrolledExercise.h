// The middle of the exercises whose content scrolls by the holder's
// external bar: the bar's messages and the wheel come in here and end in
// one call, ScrollTo; each exercise says which top a bar code or a turn of
// the wheel asks for.
#pragma once

#include <optional>

#include "lessons/exercises/base/ExerControl.h"

// How one exercise moves for the codes of WM_VSCROLL.
struct TScrollSteps {
  int Line;
  int Page;
  // What the thumb's position stands for: the top = position - ThumbBase.
  int ThumbBase;
};

class TScrolledExercise : public TExerControl {
 public:
  explicit TScrolledExercise(TComponent* owner) : TExerControl(owner) {}

  // Shows the content from top on, in the exercise's unit (pixels, or lines
  // where it scrolls by lines); the exercise limits top to its content.
  virtual void ScrollTo(int top) = 0;

  void Dispatch(TMessage& message) override;

 protected:
  // The top a WM_VSCROLL asks for; nullopt for a code the exercise ignores.
  virtual std::optional<int> BarTarget(const TMessage& message) const = 0;
  // The top a WM_MOUSEWHEEL asks for; nullopt when the wheel does nothing.
  virtual std::optional<int> WheelTarget(const TMessage& message) const = 0;

  // The bar scrolls this exercise from now on; its thumb goes to the first
  // position.
  void AttachScrollbar();
  // The bar shown with maxRange when shown is true, else hidden.
  void ShowScrollRange(bool shown, int maxRange);
  bool BarShown() const { return Scrollbar() != nullptr && Scrollbar()->Visible(); }
  // The new top for the message's scroll code from top by steps; nullopt for
  // a code the exercise ignores. The bar sends SB_THUMBTRACK at the end of a
  // drag: it and SB_THUMBPOSITION move alike; SB_TOP and SB_BOTTOM go to the
  // ends (the exercise limits the result).
  static std::optional<int> SteppedTarget(const TMessage& message, int top, const TScrollSteps& steps);
  // top moved by step, down for a turn towards the user; nullopt while the
  // bar is hidden.
  std::optional<int> NotchedTarget(const TMessage& message, int top, int step) const;
};
