// Scroll bar values, drawing and mouse tracking, for the scroll bars of
// WS_HSCROLL / WS_VSCROLL windows and for "SCROLLBAR" controls (SB_CTL).
#pragma once

#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/window/UserTypes.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_LEFT = 0x0001;
constexpr UINT ESB_DISABLE_UP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
constexpr UINT ESB_DISABLE_DOWN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// The position after the change; the position is kept inside the range
// less the page.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
// The previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// Shows or hides a window scroll bar by its window style (the client area
// changes); for SB_CTL, shows or hides the control.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);

namespace vxctl {

// Where a WM_HSCROLL / WM_VSCROLL code moves pos: by line or page, to 0 or
// `last`, or to `thumb` for the thumb codes; the caller keeps it in range.
int ScrolledPosition(int pos, WPARAM code, int line, int page, int last, int thumb);
// A view scrolled by whole rows down and by pixels across: keeps `top`
// within `rows` less a page of `pageRows`, and `left` within `width` less the
// client width, and shows both on the window's bars.
void ShowViewScroll(HWND hwnd, int& top, int rows, int pageRows, int& left, int width);

// Where a window scroll bar lies, in window coordinates; empty without it.
RECT WindowScrollBarRect(HWND hwnd, int bar);
// Draws a bar of SB_HORZ / SB_VERT / SB_CTL values into `area`.
void DrawScrollBar(HWND hwnd, int bar, HDC dc, const RECT& area, bool vertical);
// Follows a press at `press` (coordinates of `area`) until release.
void TrackScrollBar(HWND hwnd, int bar, const RECT& area, bool vertical, POINT press);
// Forgets what was kept for a window's bars.
void ForgetScrollBars(HWND hwnd);

}  // namespace vxctl
