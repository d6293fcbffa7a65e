/*
 * Links exercises to their scroll bar and turns scroll codes into a new top position, which the
 * caller still has to limit.
 */
#include "lessons/exercises/base/ExerScroll.h"

#include <climits>

#include "platform/vcl/WinControl.h"
#include "platform/windows/WinUser.h"
#include "platform/stdctrls/WindowScrollBars.h"

void AttachScrollbar(TAdvScrollbar* bar, TWinControl* target, int position) {
  SendMessageW(bar->Handle(), ASB_SETTARGET, WPARAM(target->Handle()), 0);
  bar->SetPosition(position);
}

void ShowScrollRange(TAdvScrollbar* bar, bool shown, int maxRange) {
  if (bar == nullptr) return;
  if (shown) bar->SetMaxRange(maxRange);
  bar->SetVisible(shown);
}

std::optional<int> ScrollTarget(WORD code, int position, int current, const TScrollSteps& steps) {
  switch (code) {
    case SB_LINEUP: return current - steps.Line;
    case SB_LINEDOWN: return current + steps.Line;
    case SB_PAGEUP: return current - steps.Page;
    case SB_PAGEDOWN: return current + steps.Page;
    case SB_THUMBPOSITION:
    // With a ThumbBase of 1, thumb position 1 means top 0.
    case SB_THUMBTRACK: return position - steps.ThumbBase;
    // Half the int range is beyond any real content, yet leaves the caller room for arithmetic
    // without overflow.
    case SB_TOP: return INT_MIN / 2;
    case SB_BOTTOM: return INT_MAX / 2;
    default: return std::nullopt;
  }
}
