// Painting: update regions, WM_PAINT, window DCs and window regions. Each
// top-level window owns a surface; its child windows paint into it at their
// place, clipped to what of them shows.
#pragma once

#include "platform/gdi/regions/Region.h"
#include "platform/windows/window/UserTypes.h"

constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_NORESETATTRS = 0x00000004;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
constexpr DWORD DCX_USESTYLE = 0x00010000;

constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;

// hwnd 0 gives a DC on the whole screen.
HDC GetDC(HWND hwnd);
// DCX_WINDOW for the whole window, DCX_CLIPCHILDREN / DCX_CLIPSIBLINGS as
// asked or, with DCX_USESTYLE, as the window's styles say. A region in
// window (or client) coordinates narrows the DC with DCX_INTERSECTRGN or
// DCX_EXCLUDERGN; the DC takes it over.
HDC GetDCEx(HWND hwnd, HRGN region, DWORD flags);
HDC GetWindowDC(HWND hwnd);
// 1 when the DC was the window layer's, 0 otherwise.
int ReleaseDC(HWND hwnd, HDC dc);
// Sends WM_NCPAINT and WM_ERASEBKGND as needed and empties the update region.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Without WS_CLIPCHILDREN, child windows under the rectangle are invalidated too.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT now to the window and its children with something to paint.
BOOL UpdateWindow(HWND hwnd);
// Moves what shows of the client area; what no moved pixel covers becomes
// invalid (SW_INVALIDATE, SW_ERASE); SW_SCROLLCHILDREN moves child windows.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags);
// Without a scroll rectangle the child windows move too.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
// The window takes the region over (window coordinates); 0 removes the shape.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN region);

namespace vxwin {

// What of a window shows, in its top-level window's surface coordinates.
Region VisibleRegion(HWND hwnd, bool client, bool clipChildren, bool clipSiblings);
// Invalidates what lies under a window in its parent, siblings included.
void InvalidateUnder(HWND hwnd);
// Invalidates the whole window, frame and every child included.
void InvalidateWhole(HWND hwnd);
bool FetchPaint(MSG* msg, HWND filter, UINT filterMin, UINT filterMax);
void PresentDirtyWindows();
// Inverts a client rectangle where it shows (the caret).
void InvertClientRect(HWND hwnd, const RECT& rect);
// DCs of a window that is going stop drawing.
void ReleaseWindowDcs(HWND hwnd);

}  // namespace vxwin
