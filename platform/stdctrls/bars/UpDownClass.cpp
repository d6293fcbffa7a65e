/*
 * Draws two buttons that step a position through a range and tell the parent the new value. Press
 * picks the half, clamps the step and sends WM_HSCROLL or WM_VSCROLL with SB_THUMBPOSITION;
 * Release lets the button come up again. The UDM_ messages read and set the same range and
 * position without telling the parent. Each change keeps low <= position <= high.
 */
#include "platform/stdctrls/bars/UpDownClass.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/ScrollBarClass.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

struct UpDownState {
  int low = 0;
  int high = 100;
  int position = 0;
  int pressedHalf = -1;  // 0 the left (upper) half, 1 the other
};

using Message = ControlMessage<UpDownState>;

bool Horizontal(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & UDS_HORZ) != 0; }

RECT Half(HWND hwnd, int half) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (Horizontal(hwnd)) {
    // The second half takes the odd pixel: a width of 33 splits into 0 to 16 and 16 to 33.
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

LRESULT Paint(const Message& m) {
  const PaintDc paint(m.hwnd, m.wParam);
  for (int half = 0; half < 2; ++half) {
    RECT r = Half(m.hwnd, half);
    DrawEdge(paint.Handle(), &r, m.state.pressedHalf == half ? EDGE_SUNKEN : EDGE_RAISED,
             BF_RECT | BF_MIDDLE);
  }
  return 0;
}

LRESULT Press(const Message& m) {
  const HWND hwnd = m.hwnd;
  UpDownState& state = m.state;
  const RECT first = Half(hwnd, 0);
  const POINT at = m.Point();
  state.pressedHalf = PtInRect(&first, at) ? 0 : 1;
  SetCapture(hwnd);
  const int position = std::clamp(state.position + Step(hwnd, state.pressedHalf), state.low, state.high);
  InvalidateRect(hwnd, nullptr, TRUE);
  // At an end of the range the button still goes down, but the parent hears nothing.
  if (position == state.position) return 0;
  // Stored before the send, so a parent that asks for the position meanwhile gets the new one.
  state.position = position;
  SendMessageW(GetParent(hwnd), Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL,
               MAKEWPARAM(SB_THUMBPOSITION, position), LPARAM(hwnd));
  return 0;
}

LRESULT Release(const Message& m) {
  if (m.state.pressedHalf < 0) return 0;
  // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED and so enters this handler
  // again; the check above then ends that second call. The same row lifts the button when another
  // window takes the capture.
  m.state.pressedHalf = -1;
  if (GetCapture() == m.hwnd) ReleaseCapture();
  return RepaintWhole(m);
}

LRESULT RangeMessage(const Message& m) {
  UpDownState& state = m.state;
  const WPARAM wParam = m.wParam;
  const LPARAM lParam = m.lParam;
  switch (m.id) {
    case UDM_SETRANGE32:
      state.low = int(wParam);
      // A high below low is raised to low, so 5 and 2 give the range 5 to 5; clamp needs its
      // bounds in this order.
      state.high = std::max(int(wParam), int(lParam));
      state.position = std::clamp(state.position, state.low, state.high);
      return 0;
    case UDM_GETRANGE32:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = state.low;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = state.high;
      return 0;
    case UDM_SETPOS32: {
      const int old = state.position;
      // Needs no repaint, as Paint does not show the position.
      state.position = std::clamp(int(lParam), state.low, state.high);
      return old;
    }
    default:
      // UDM_GETPOS32 is answered here.
      return state.position;
  }
}

const MessageRow<UpDownState> kRows[] = {
    {WM_PAINT, Paint},       {WM_LBUTTONDOWN, Press},      {WM_LBUTTONDBLCLK, Press},
    {WM_LBUTTONUP, Release}, {WM_CAPTURECHANGED, Release}, {UDM_SETRANGE32, UDM_GETPOS32, RangeMessage},
};

}  // namespace

ATOM RegisterUpDownClass() {
  return RegisterControlClass(kUpDownClassName, RowProc<UpDownState, kRows>, IDC_ARROW, 0);
}

}  // namespace vxctl
