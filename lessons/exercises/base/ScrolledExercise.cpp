/*
 * Turns scroll bar codes and wheel turns into ScrollTo calls. Dispatch asks the exercise for a
 * target through BarTarget or WheelTarget and scrolls only when one comes back. SteppedTarget and
 * NotchedTarget do the arithmetic but don't limit the result, so ScrollTo has to.
 */
#include "lessons/exercises/base/ScrolledExercise.h"

#include <climits>

#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/WinUser.h"

void TScrolledExercise::AttachScrollbar() {
  SendMessageW(Scrollbar()->Handle(), ASB_SETTARGET, WPARAM(Handle()), 0);
  Scrollbar()->SetPosition(1);
}

void TScrolledExercise::ShowScrollRange(bool shown, int maxRange) {
  if (Scrollbar() == nullptr) return;
  if (shown) Scrollbar()->SetMaxRange(maxRange);
  Scrollbar()->SetVisible(shown);
}

std::optional<int> TScrolledExercise::SteppedTarget(const TMessage& message, int top,
                                                    const TScrollSteps& steps) {
  switch (LOWORD(DWORD(message.WParam))) {
    case SB_LINEUP:
      return top - steps.Line;
    case SB_LINEDOWN:
      return top + steps.Line;
    case SB_PAGEUP:
      return top - steps.Page;
    case SB_PAGEDOWN:
      return top + steps.Page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The position comes whole in LParam, not in WParam's high word as from a standard scroll
      // bar. With ThumbBase 1, position 1 gives top 0.
      return int(message.LParam) - steps.ThumbBase;
    case SB_TOP:
      // Half the int range leaves room for further adding or subtracting without overflow.
      return INT_MIN / 2;
    case SB_BOTTOM:
      return INT_MAX / 2;
    default:
      return std::nullopt;
  }
}

std::optional<int> TScrolledExercise::NotchedTarget(const TMessage& message, int top, int step) const {
  if (!BarShown()) return std::nullopt;
  return GET_WHEEL_DELTA_WPARAM(message.WParam) < 0 ? top + step : top - step;
}

void TScrolledExercise::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_VSCROLL:
      if (const auto top = BarTarget(message)) ScrollTo(*top);
      return;
    case WM_MOUSEWHEEL:
      if (const auto top = WheelTarget(message)) ScrollTo(*top);
      return;
    default:
      TExerControl::Dispatch(message);
  }
}
