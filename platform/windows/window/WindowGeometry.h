// Where windows are: placement, z-order, showing and hiding, coordinate
// mapping and hit testing.
#pragma once

#include "platform/windows/window/UserTypes.h"
#include "platform/windows/window/WindowStyles.h"

// lParam of WM_NCCALCSIZE when wParam is TRUE; rgrc[0] is the new window
// rectangle on the way in and the client rectangle on the way out.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

// A batch of placements made in one go by EndDeferWindowPos, in the order
// they were added.
using HDWP = HANDLE;
// 0 for a negative count.
HDWP BeginDeferWindowPos(int count);
// The batch again, with the placement added; for an unknown window the
// batch is dropped and the answer is 0, as for an unknown batch.
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// FALSE for an unknown batch, or when a placement failed.
BOOL EndDeferWindowPos(HDWP batch);
// Nonzero when the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL BringWindowToTop(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Nonzero when the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// The offset added, x in the low word and y in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The deepest shown window under a screen point; disabled child windows and
// windows answering HTTRANSPARENT let the point through.
HWND WindowFromPoint(POINT point);

namespace vxwin {

struct Window;

// Frame thickness on each side for these styles (a RECT of widths).
RECT NonClientInsets(DWORD style, DWORD exStyle);
// Asks the window for its client area (WM_NCCALCSIZE) after a change of size or frame.
void RecalcClientRect(HWND hwnd, bool changed);
// Puts `hwnd` into its parent's z-order; HWND_TOP/BOTTOM/TOPMOST/NOTOPMOST or a sibling.
void LinkWindow(Window& parent, HWND hwnd, HWND insertAfter);
// The window under a screen point and its WM_NCHITTEST answer.
HWND HitTest(POINT screen, LRESULT* code);
// A screen rectangle as the window sees it: its client or window coordinates.
RECT ToWindowCoordinates(const Window& w, const RECT& screen, bool client);
// The window's answer to WM_GETMINMAXINFO, asked with the screen's defaults:
// maximised it covers the work area with its sizing frame just beyond it.
MINMAXINFO SizeLimits(HWND hwnd);

}  // namespace vxwin
