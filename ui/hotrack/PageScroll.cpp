/*
 * Turns scroll bar, wheel and key input into a wanted offset without moving anything. Targets may
 * lie outside the page, such as -150 for a page up from 0 with a client height of 150, so the
 * caller has to limit them.
 */
#include "ui/hotrack/PageScroll.h"

namespace {

constexpr int kWheelStep = 12;
constexpr int kKeyStep = 10;

}  // namespace

bool BarScrollTarget(const TAdvScrollbar* bar, const TMessage& message, int offset, int clientHeight,
                     int& target, int& maximum) {
  // A range of 350 gives a last offset of 349; a range of 0 is refused.
  if (bar == nullptr || bar->MaxRange() - 1 < 0) return false;
  maximum = bar->MaxRange() - 1;
  switch (LOWORD(message.WParam)) {
    case SB_LINEUP:
      target = offset - bar->LineIncrement();
      return true;
    case SB_LINEDOWN:
      target = offset + bar->LineIncrement();
      return true;
    case SB_PAGEUP:
      target = offset - clientHeight;
      return true;
    case SB_PAGEDOWN:
      target = offset + clientHeight;
      return true;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Thumb positions are 1-based: 101 means offset 100.
      target = int(message.LParam) - 1;
      return true;
    case SB_TOP:
      target = 0;
      return true;
    case SB_BOTTOM:
      target = maximum;
      return true;
    default:
      return false;
  }
}

int WheelScrollTarget(WPARAM wParam, int offset) {
  // Only the sign of the delta counts, so 240 moves as far as 120.
  return GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? offset - kWheelStep : offset + kWheelStep;
}

bool KeyScrollTarget(WORD key, int offset, int clientHeight, int maximum, int& target) {
  switch (key) {
    case VK_PRIOR:
      target = offset - clientHeight;
      return true;
    case VK_NEXT:
      target = offset + clientHeight;
      return true;
    case VK_END:
      target = maximum;
      return true;
    case VK_HOME:
      target = 0;
      return true;
    case VK_UP:
      target = offset - kKeyStep;
      return true;
    case VK_DOWN:
      target = offset + kKeyStep;
      return true;
    default:
      return false;
  }
}
