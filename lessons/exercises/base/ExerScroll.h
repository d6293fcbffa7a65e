// What the exercises share of their external scroll bar: the bar's target,
// its range, and the step a scroll message asks for.
#pragma once

#include <optional>

#include "controls/std/AdvScrollbar.h"

class TWinControl;

// The bar scrolls target from now on; its thumb goes to position.
void AttachScrollbar(TAdvScrollbar* bar, TWinControl* target, int position);
// Shown with maxRange when shown is true, else hidden.
void ShowScrollRange(TAdvScrollbar* bar, bool shown, int maxRange);

// How one exercise moves for the codes of WM_VSCROLL.
struct TScrollSteps {
  int Line;
  int Page;
  // What the thumb's position stands for: the top = position - ThumbBase.
  int ThumbBase;
};

// The new top for a scroll code, from the current one; nullopt for a code
// the exercise ignores. The bar sends SB_THUMBTRACK at the end of a drag:
// it and SB_THUMBPOSITION move alike; SB_TOP and SB_BOTTOM go to the ends
// (the caller limits the result).
std::optional<int> ScrollTarget(WORD code, int position, int current, const TScrollSteps& steps);
