#include "platform/stdctrls/bars/UpDownClass.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/ScrollBarClass.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

struct UpDownState {
  int low = 0;
  int high = 100;
  int position = 0;
  int pressedHalf = -1;  // 0 the left (upper) half, 1 the other
};

ControlStates<UpDownState>& States() {
  static ControlStates<UpDownState> states;
  return states;
}

bool Horizontal(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & UDS_HORZ) != 0; }

RECT Half(HWND hwnd, int half) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (Horizontal(hwnd)) {
    const int middle = r.right / 2;
    return half == 0 ? RECT{0, 0, middle, r.bottom} : RECT{middle, 0, r.right, r.bottom};
  }
  const int middle = r.bottom / 2;
  return half == 0 ? RECT{0, 0, r.right, middle} : RECT{0, middle, r.right, r.bottom};
}

// A half steps towards the low end of the range when it is the left one of
// a horizontal control or the lower one of a vertical control.
int Step(HWND hwnd, int half) {
  const bool towardsLow = Horizontal(hwnd) ? half == 0 : half == 1;
  return towardsLow ? -1 : 1;
}

void Paint(HWND hwnd, const UpDownState& state, WPARAM given) {
  const PaintDc paint(hwnd, given);
  for (int half = 0; half < 2; ++half) {
    RECT r = Half(hwnd, half);
    DrawEdge(paint.Handle(), &r, state.pressedHalf == half ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

void Press(HWND hwnd, UpDownState& state, POINT at) {
  const RECT first = Half(hwnd, 0);
  state.pressedHalf = PtInRect(&first, at) ? 0 : 1;
  SetCapture(hwnd);
  const int position = std::clamp(state.position + Step(hwnd, state.pressedHalf), state.low, state.high);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (position == state.position) return;
  state.position = position;
  SendMessageW(GetParent(hwnd), Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
               MAKEWPARAM(SB_THUMBPOSITION, position), LPARAM(hwnd));
}

void Release(HWND hwnd, UpDownState& state) {
  if (state.pressedHalf < 0) return;
  state.pressedHalf = -1;
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT RangeMessage(UpDownState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE32:
      state.low = int(wParam);
      state.high = std::max(int(wParam), int(lParam));
      state.position = std::clamp(state.position, state.low, state.high);
      return 0;
    case UDM_GETRANGE32:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = state.low;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = state.high;
      return 0;
    case UDM_SETPOS32: {
      const int old = state.position;
      state.position = std::clamp(int(lParam), state.low, state.high);
      return old;
    }
    default:
      return state.position;
  }
}

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) States().Create(hwnd);
  UpDownState* state = States().Find(hwnd);
  if (state == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, *state, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(hwnd, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      Release(hwnd, *state);
      return 0;
    case UDM_SETRANGE32:
    case UDM_GETRANGE32:
    case UDM_SETPOS32:
    case UDM_GETPOS32:
      return RangeMessage(*state, message, wParam, lParam);
    case WM_NCDESTROY:
      States().Erase(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

ATOM RegisterUpDownClass() { return RegisterControlClass(kUpDownClassName, UpDownProc, IDC_ARROW, 0); }

}  // namespace vxctl
