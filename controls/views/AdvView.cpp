/*
 * Lets external scroll bars stand in for a view's own: the native bar's style bit and SCROLLINFO
 * remain the source, and position, range and visibility are copied from there. PlaceBar handles
 * the bounds and SyncBar the values; both set visibility, so either may run alone. PaintFrame
 * draws around them in window coordinates.
 */
#include "controls/views/AdvView.h"

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinUser.h"

namespace advview {
namespace {

DWORD StyleBit(int side) { return side == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

}  // namespace

int BorderWidth(TBorderStyle style, bool ctl3D) {
  if (style != bsSingle) return 0;
  return ctl3D ? 2 : 1;
}

bool NativeBarShown(HWND view, int bar) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  return (DWORD(GetWindowLongW(view, GWL_STYLE)) & StyleBit(bar)) != 0 && GetScrollInfo(view, bar, &info);
}

void PlaceBar(TAdvScrollbar* bar, TWinControl* view, int side, int border) {
  if (bar == nullptr) return;
  const HWND window = view->Handle();
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  const int l = view->Left(), t = view->Top(), w = view->Width(), h = view->Height();
  if (side == SB_VERT) {
    // A shown bar on the other side shortens this one, leaving the corner to PaintFrame: height
    // 100, border 2 and a horizontal bar of 17 give 100 - 4 - 17 = 79.
    const int less = NativeBarShown(window, SB_HORZ) ? cy : 0;
    bar->SetBounds(l + w - border - cx, t + border, cx, h - 2 * border - less);
  } else {
    const int less = NativeBarShown(window, SB_VERT) ? cx : 0;
    bar->SetBounds(l + border, t + h - border - cy, w - 2 * border - less, cy);
  }
  bar->SetVisible(NativeBarShown(window, side));
}

SCROLLINFO SyncBar(TAdvScrollbar* bar, HWND view, int side) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  if (!(DWORD(GetWindowLongW(view, GWL_STYLE)) & StyleBit(side)) || !GetScrollInfo(view, side, &info))
    info = SCROLLINFO{};
  if (bar == nullptr) return info;
  if (info.nMax > 0) {
    // The native bar stops at nMax - nPage + 1, counting from 0, and the external one counts from
    // 1. With nMax 99 and nPage 20 the last position is 80, which becomes 81, the range set here.
    // With nothing to scroll the old range stays.
    bar->SetMaxRange(info.nMax - int(info.nPage) + 2);
    bar->SetPosition(info.nPos + 1);
  }
  bar->SetVisible(NativeBarShown(view, side));
  return info;
}

void PaintFrame(HWND view, HPALETTE palette, TColor back, TColor high, TColor shad, bool sunken, bool corner,
                int border) {
  if (sunken) DrawBorder3D(view, palette, back, high, shad);
  if (!corner) return;
  RECT window;
  GetWindowRect(view, &window);
  const int w = window.right - window.left, h = window.bottom - window.top;
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  // The window's own device context starts at the outer top left corner, so the border and the bar
  // area can be reached.
  const HDC dc = GetWindowDC(view);
  {
    const TPaletteSelection selectedPalette(dc, palette, TRUE, TRealize::Yes);
    FillRectColor(dc, RECT{w - border - cx, h - border - cy, w - border, h - border}, shad);
  }
  ReleaseDC(view, dc);
}

}  // namespace advview
