/*
 * Puts a window class around the shared scroll bar functions, calling them with SB_CTL for the
 * control's own bar. No values are held here, so the state struct is empty and SBM_ messages are
 * passed on as calls. The mouse and the keyboard take different paths: Press leaves the whole
 * gesture to TrackScrollBar, while KeyScroll sends scroll codes to the parent and does not move
 * the bar itself.
 */
#include "platform/stdctrls/bars/ScrollBarClass.h"

#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

// The values live with the window's scroll bars (WindowScrollBars.cpp).
struct ScrollBarState {};

using Message = ControlMessage<ScrollBarState>;

bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const vxctl::PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  DrawScrollBar(hwnd, SB_CTL, dc, Client(hwnd), Vertical(hwnd));
  return 0;
}

// Both arrow pairs work whatever the bar's direction, as the line and page codes have the same
// values for both directions. Other keys give no code, and KeyScroll then sends nothing.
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
  // Each key press is a complete scroll, so the end code follows at once.
  SendMessageW(parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), static_cast<LPARAM>(hwnd));
}

LRESULT RangeMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  const WPARAM wParam = m.wParam;
  const LPARAM lParam = m.lParam;
  switch (m.id) {
    case SBM_SETPOS:
      return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS:
      return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      // The answer is the old position, read before SetScrollRange can alter it.
      const int old = GetScrollPos(hwnd, SB_CTL);
      SetScrollRange(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam),
                     m.id == SBM_SETRANGEREDRAW);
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
      // Of the ids that kRows sends here only SBM_GETSCROLLINFO is left; a new row needs its own
      // case above.
      return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
  }
}

LRESULT Press(const Message& m) {
  // Only a bar that is a tab stop takes the focus, and with it the arrow keys.
  if (GetWindowLongW(m.hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(m.hwnd);
  TrackScrollBar(m.hwnd, SB_CTL, Client(m.hwnd), Vertical(m.hwnd), m.Point());
  return 0;
}

// DLGC_WANTARROWS stops a dialog from using the arrow keys to move the focus, so they reach
// KeyScroll.
const MessageRow<ScrollBarState> kRows[] = {
    {WM_PAINT, Paint},
    {WM_LBUTTONDOWN, Press},
    {WM_LBUTTONDBLCLK, Press},
    {WM_KEYDOWN,
     [](const Message& m) -> LRESULT {
       KeyScroll(m.hwnd, m.wParam);
       return 0;
     }},
    {WM_GETDLGCODE, [](const Message&) -> LRESULT { return DLGC_WANTARROWS; }},
    {WM_ENABLE,
     [](const Message& m) -> LRESULT {
       InvalidateRect(m.hwnd, nullptr, FALSE);
       return 0;
     }},
    {SBM_SETPOS, SBM_GETRANGE, RangeMessage},
    {SBM_ENABLE_ARROWS, RangeMessage},
    {SBM_SETRANGEREDRAW, RangeMessage},
    {SBM_SETSCROLLINFO, SBM_GETSCROLLINFO, RangeMessage},
};

}  // namespace

ATOM RegisterScrollBarClass() {
  return RegisterControlClass(kScrollBarClassName, RowProc<ScrollBarState, kRows>, IDC_ARROW,
                              CS_HREDRAW | CS_VREDRAW);
}

}  // namespace vxctl
