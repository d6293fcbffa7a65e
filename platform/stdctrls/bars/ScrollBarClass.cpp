#include "platform/stdctrls/bars/ScrollBarClass.h"

#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

RECT Client(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

void Paint(HWND hwnd, WPARAM given) {
  const vxctl::PaintDc paint(hwnd, given);
  const HDC dc = paint.Handle();
  DrawScrollBar(hwnd, SB_CTL, dc, Client(hwnd), Vertical(hwnd));
}

std::optional<WORD> KeyCode(WPARAM vk) {
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
      return SB_LINEDOWN;
    case VK_PRIOR:
      return SB_PAGEUP;
    case VK_NEXT:
      return SB_PAGEDOWN;
    case VK_HOME:
      return SB_TOP;
    case VK_END:
      return SB_BOTTOM;
    default:
      return std::nullopt;
  }
}

void KeyScroll(HWND hwnd, WPARAM vk) {
  const std::optional<WORD> code = KeyCode(vk);
  if (!code) return;
  const UINT message = Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
  const HWND parent = GetParent(hwnd);
  SendMessageW(parent, message, MAKEWPARAM(*code, 0), static_cast<LPARAM>(hwnd));
  SendMessageW(parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), static_cast<LPARAM>(hwnd));
}

LRESULT RangeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETPOS:
      return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS:
      return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = GetScrollPos(hwnd, SB_CTL);
      SetScrollRange(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam),
                     message == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      return GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    case SBM_ENABLE_ARROWS:
      return EnableScrollBar(hwnd, SB_CTL, static_cast<UINT>(wParam));
    case SBM_SETSCROLLINFO:
      return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam),
                           static_cast<BOOL>(wParam));
    default:
      return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
  }
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, wParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
      TrackScrollBar(hwnd, SB_CTL, Client(hwnd), Vertical(hwnd),
                     POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      KeyScroll(hwnd, wParam);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY:
      ForgetScrollBars(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case SBM_SETPOS:
    case SBM_GETPOS:
    case SBM_SETRANGE:
    case SBM_GETRANGE:
    case SBM_ENABLE_ARROWS:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
    case SBM_GETSCROLLINFO:
      return RangeMessage(hwnd, message, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

ATOM RegisterScrollBarClass() {
  return RegisterControlClass(kScrollBarClassName, ScrollBarProc, IDC_ARROW, CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
