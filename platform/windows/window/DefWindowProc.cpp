// What a window does with a message its procedure passes on.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/resources/Cursors.h"
#include "platform/windows/window/CaptionButtons.h"
#include "platform/windows/window/SizeMove.h"
#include "platform/windows/window/SystemClasses.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace {

using vxwin::Find;
using vxwin::Window;

// A WS_CHILD window that the tree counts as top level is excluded, so its messages are not passed
// up to a parent.
bool IsChildWindow(const Window& w) { return (w.style & WS_CHILD) && !vxwin::IsTopLevel(w); }

LRESULT EraseBackground(HWND hwnd, HDC dc) {
  const Window* w = Find(hwnd);
  const HBRUSH brush = w ? w->cls->background : 0;
  // Zero tells the sender of WM_ERASEBKGND that the background was not erased, as for a class
  // without a brush.
  if (!brush) return 0;
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, brush);
  return 1;
}

void FillBand(HDC dc, const RECT& r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// One pixel of edge on each side: `topLeft` on the top and left, `bottomRight` on the others.
void DrawEdgeLine(HDC dc, RECT& r, int topLeft, int bottomRight) {
  FillBand(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  FillBand(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  FillBand(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillBand(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  InflateRect(&r, -1, -1);
}

void DrawCaptionText(HDC dc, const Window& w, RECT bar, bool active) {
  // `bar` is a copy, so this margin does not reach the caller's rectangle.
  bar.left += 4;
  const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &bar,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The DC belongs to the caller, so its earlier font goes back in.
  SelectObject(dc, oldFont);
}

// Paints from the outside inward, and each layer shrinks `r` to what is left, so the order of
// frame, caption and client edge fixes where each one lands.
void DrawFrame(HDC dc, const Window& w, RECT& r) {
  if (w.style & (WS_THICKFRAME | WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
    const int frame = GetSystemMetrics((w.style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
    DrawEdgeLine(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    DrawEdgeLine(dc, r, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    // The two edge lines above already count towards the frame's thickness: a frame of 4 gets two
    // more lines here, for i = 2 and 3.
    for (int i = 2; i < frame; ++i) DrawEdgeLine(dc, r, COLOR_3DFACE, COLOR_3DFACE);
  } else if (w.style & WS_BORDER) {
    DrawEdgeLine(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
  }
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    const int height = GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    const bool active =
        vxwin::TopLevelOf(w.handle) && GetActiveWindow() == vxwin::TopLevelOf(w.handle)->handle;
    // The bar stops one row short of the caption height, and that last row is filled with the face
    // colour below. A height of 19 gives 18 rows of bar and one separator.
    RECT bar{r.left, r.top, r.right, r.top + height - 1};
    FillBand(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const std::vector<vxwin::CaptionButton> buttons = vxwin::CaptionButtons(w);
    RECT text = bar;
    // Buttons are listed right to left, so the last one is the leftmost, and the title ends two
    // pixels before it.
    if (!buttons.empty()) text.right = buttons.back().rect.left - 2;
    DrawCaptionText(dc, w, text, active);
    vxwin::DrawCaptionButtons(dc, w, HTNOWHERE);
    FillBand(dc, RECT{r.left, r.top + height - 1, r.right, r.top + height}, COLOR_3DFACE);
    r.top += height;
  }
  if (w.exStyle & WS_EX_CLIENTEDGE) {
    DrawEdgeLine(dc, r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    DrawEdgeLine(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  }
}

void PaintNonClient(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (!w) return;
  const HDC dc = GetWindowDC(hwnd);
  // A window DC has its origin at the window's top-left corner, so the rectangle starts at 0, 0
  // and not at the screen position.
  RECT r{0, 0, vxwin::Width(w->rect), vxwin::Height(w->rect)};
  DrawFrame(dc, *w, r);
  if (w->style & (WS_HSCROLL | WS_VSCROLL)) vxwin::PaintWindowScrollBars(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

// Turns the screen point into window coordinates and tests the areas in order of precedence:
// client, scroll bars, caption, then sizing frame. What remains inside the window is HTBORDER.
LRESULT HitTest(HWND hwnd, LPARAM lParam) {
  const Window* w = Find(hwnd);
  if (!w) return HTNOWHERE;
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const POINT o = vxwin::ScreenOrigin(*w, false);
  p.x -= o.x;
  p.y -= o.y;
  const RECT whole{0, 0, vxwin::Width(w->rect), vxwin::Height(w->rect)};
  if (!PtInRect(&whole, p)) return HTNOWHERE;
  if (PtInRect(&w->client, p)) return HTCLIENT;
  // The client edge is left out, so `insets.left` is the outer frame's thickness alone and
  // `insets.top` is where the caption ends.
  const RECT insets = vxwin::NonClientInsets(w->style, w->exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
  if (w->style & WS_VSCROLL && p.x >= w->client.right && p.y >= w->client.top && p.y < w->client.bottom)
    return HTVSCROLL;
  if (w->style & WS_HSCROLL && p.y >= w->client.bottom && p.x >= w->client.left && p.x < w->client.right)
    return HTHSCROLL;
  // The frame's own rows above the caption are excluded so they can still size the window. With
  // insets of 4 at the left and 23 at the top, y = 2 falls through to the sizing test and y = 10
  // is in the caption.
  const bool inCaptionRow =
      p.y < insets.top && p.y >= insets.left && p.x >= insets.left && p.x < whole.right - insets.left;
  if ((w->style & WS_CAPTION) == WS_CAPTION && inCaptionRow) {
    const LRESULT button = vxwin::CaptionButtonAt(*w, p);
    return button != HTNOWHERE ? button : HTCAPTION;
  }
  if (w->style & WS_THICKFRAME) {
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const bool left = p.x < frame, right = p.x >= whole.right - frame;
    const bool top = p.y < frame, bottom = p.y >= whole.bottom - frame;
    // Corners are settled before plain sides, since a corner point satisfies two of the four
    // tests.
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  return HTBORDER;
}

LPCWSTR CursorForHit(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

LRESULT SetCursorFor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(hwnd);
  if (!w) return FALSE;
  // The parent is asked first, and a nonzero answer means it has dealt with the cursor. In a chain
  // of children that pass the message on, the outermost parent therefore decides first.
  if (IsChildWindow(*w) && SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The hit code is sign-extended from its 16 bits, so 0xFFFE becomes -2 and compares equal to
  // HTERROR.
  const LRESULT hit = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
  // The parent's handler may have destroyed this window, so the earlier pointer cannot be used
  // again.
  if (!(w = Find(hwnd))) return FALSE;
  if (hit == HTCLIENT) {
    if (w->cls->cursor) SetCursor(w->cls->cursor);
    return FALSE;
  }
  if (hit != HTERROR && hit != HTNOWHERE) SetCursor(LoadCursorW(0, CursorForHit(hit)));
  return FALSE;
}

LRESULT AskParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT otherwise) {
  const Window* w = Find(hwnd);
  if (!w || !IsChildWindow(*w)) return otherwise;
  const LRESULT answer = SendMessageW(w->parent, message, wParam, lParam);
  // A zero from the parent counts as no answer, and the caller's default stands in for it.
  return answer ? answer : otherwise;
}

// Derives WM_MOVE and WM_SIZE from WM_WINDOWPOSCHANGED, so a procedure that handles that message
// without passing it on does not get these two from here.
LRESULT AfterPositionChange(HWND hwnd, const WINDOWPOS* pos) {
  const Window* w = Find(hwnd);
  if (!w || !pos) return 0;
  if (!(pos->flags & SWP_NOCLIENTMOVE)) {
    // WM_MOVE reports the client area's corner, and `client` is relative to the window, so the two
    // offsets are added: a window at 100 with a client offset of 4 reports 104.
    const POINT o{w->rect.left + w->client.left, w->rect.top + w->client.top};
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
  }
  // The WM_MOVE handler can destroy the window, hence the fresh lookup before its size is read.
  if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = Find(hwnd))) {
    // Minimised is tested first, so a window that carries both style bits reports SIZE_MINIMIZED.
    const WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                        : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                   : SIZE_RESTORED;
    SendMessageW(
        hwnd, WM_SIZE, kind,
        MAKELPARAM(static_cast<WORD>(vxwin::Width(w->client)), static_cast<WORD>(vxwin::Height(w->client))));
  }
  return 0;
}

// What a press on the frame starts: a move by the caption, a size by the
// sizing frame, a caption button's press. A maximised window stays put.
void FramePressed(HWND hwnd, LRESULT hit, LPARAM at) {
  const Window* w = Find(hwnd);
  if (!w) return;
  const bool zoomed = (w->style & WS_MAXIMIZE) != 0;
  if (hit == HTHSCROLL || hit == HTVSCROLL) {
    vxwin::TrackWindowScrollBar(hwnd, hit, POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)});
  } else if (hit == HTCAPTION && !zoomed) {
    // Goes through WM_SYSCOMMAND instead of starting the move directly, so the window's procedure
    // can see the command and refuse it.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, at);
  } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && (w->style & WS_THICKFRAME) && !zoomed) {
    // Hit codes and sizing edges run in the same order, so a shift converts one to the other:
    // HTLEFT (10) becomes WMSZ_LEFT (1) and HTBOTTOMRIGHT (17) becomes WMSZ_BOTTOMRIGHT (8).
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | WPARAM(hit - HTLEFT + WMSZ_LEFT), at);
  } else if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
    vxwin::TrackCaptionButton(hwnd, hit);
  }
}

LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM at) {
  // The low four bits carry the edge or hit code and are masked off to find the command: 0xF008 is
  // SC_SIZE with edge 8. The unmasked value goes on to TrackSizeMove, which is given the edge that
  // way.
  switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
      vxwin::TrackSizeMove(hwnd, command, POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)});
      return 0;
    case SC_CLOSE:
      // Closing is only requested here; the window goes away when WM_CLOSE reaches the default
      // handling.
      return SendMessageW(hwnd, WM_CLOSE, 0, 0);
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      ShowWindow(hwnd, SW_MAXIMIZE);
      return 0;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      return 0;
    default:
      return 0;
  }
}

LRESULT TextMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_SETTEXT:
      w->text = vxwin::FromWide(reinterpret_cast<LPCWSTR>(lParam));
      // A shown caption and the desktop's title for the window follow the text.
      if ((w->style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hwnd)) PaintNonClient(hwnd);
      // Looked up again because painting came in between; only top-level windows are reported to
      // the back end.
      if ((w = Find(hwnd)) && vxwin::IsTopLevel(*w)) vxwin::CurrentBackEnd().WindowChanged(hwnd);
      return TRUE;
    case WM_GETTEXT:
      return vxwin::CopyToBuffer(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    default:
      // Reached for WM_GETTEXTLENGTH; the length does not include a terminating null.
      return static_cast<LRESULT>(w->text.size());
  }
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // Stores the title given at creation through the same path as WM_SETTEXT. TRUE is returned
      // with or without a title, since FALSE would make the creation fail.
      if (cs && cs->lpszName) TextMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cs->lpszName));
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      const Window* w = Find(hwnd);
      // With either value of wParam, lParam points at a RECT first, alone or as the start of
      // NCCALCSIZE_PARAMS. It holds the window rectangle on entry and the client rectangle on
      // return.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!w || !r) return 0;
      const RECT insets = vxwin::NonClientInsets(w->style, w->exStyle);
      *r = RECT{r->left + insets.left, r->top + insets.top, r->right - insets.right,
                r->bottom - insets.bottom};
      return 0;
    }
    case WM_NCHITTEST:
      return HitTest(hwnd, lParam);
    case WM_NCLBUTTONDOWN:
      FramePressed(hwnd, static_cast<LRESULT>(wParam), lParam);
      return 0;
    // A second press on a button or the frame acts as the first did.
    case WM_NCLBUTTONDBLCLK:
      // On the caption a double press toggles between maximised and restored, and does nothing for
      // a window without a maximise box.
      if (wParam != HTCAPTION) {
        FramePressed(hwnd, static_cast<LRESULT>(wParam), lParam);
      } else if (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX) {
        SendMessageW(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      }
      return 0;
    case WM_NCPAINT:
      PaintNonClient(hwnd);
      return 0;
    case WM_NCACTIVATE: {
      const Window* w = Find(hwnd);
      // The caption's colours depend on activation, so a window without one needs no repaint.
      if (w && (w->style & WS_CAPTION) == WS_CAPTION) PaintNonClient(hwnd);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair validates the update region; without it the window would keep receiving
      // WM_PAINT.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(hwnd, static_cast<HDC>(wParam));
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return TextMessage(hwnd, message, wParam, lParam);
    case WM_CLOSE:
      // A window that wants to stay open has to handle WM_CLOSE itself and not pass it on.
      DestroyWindow(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED:
      return AfterPositionChange(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_ACTIVATE:
      // The state is in the low word alone, as the high word carries the minimised flag. A
      // minimised window does not take the focus.
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      return AskParent(hwnd, message, wParam, lParam, MA_ACTIVATE);
    case WM_MOUSEWHEEL: {
      const Window* w = Find(hwnd);
      // Each child that passes the wheel on hands it to its parent, so it climbs until a window
      // handles it or a top-level window is reached.
      if (w && IsChildWindow(*w)) return AskParent(hwnd, message, wParam, lParam, 0);
      if (const HWND focus = vxwin::TakeWheelFallback(hwnd))
        return SendMessageW(focus, message, wParam, lParam);
      return 0;
    }
    case WM_SETCURSOR:
      return SetCursorFor(hwnd, wParam, lParam);
    case WM_SYSCOMMAND:
      return SystemCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is held, so F4 without Alt is ignored here.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        const Window* top = vxwin::TopLevelOf(hwnd);
        // The command goes to the top-level window even when a child had the key, and it is posted
        // so that the key message finishes before the window closes.
        if (top) PostMessageW(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    default:
      return 0;
  }
}
