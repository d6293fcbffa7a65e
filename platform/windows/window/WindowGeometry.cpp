/*
 * Places, sizes, stacks, shows and enables windows, and converts between window, client and screen
 * coordinates. Nearly every change of place or visibility runs through SetWindowPos, which asks
 * the window by message, updates its record, repaints, tells the back end about top-level windows
 * and then reports the result. Window rectangles are in the parent's coordinates, and client
 * rectangles are relative to their window's corner. A message can run program code that destroys
 * the window, so a Window pointer must be looked up again after each send before it is used.
 */
#include "platform/windows/window/WindowGeometry.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/MouseTracking.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together; a window with one of them has a
// border but no caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int FrameWidth(DWORD style, DWORD exStyle) {
  int frame = 0;
  // One outer frame counts, the sizing frame before the dialog frame before the plain border; the
  // edges of the extended style are added to it.
  if (style & WS_THICKFRAME) {
    frame = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  if (exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) frame += GetSystemMetrics(SM_CXBORDER);
  return frame;
}

bool SameSize(const RECT& a, const RECT& b) { return Width(a) == Width(b) && Height(a) == Height(b); }

// Fills in what the flags keep and drops show/hide requests that change nothing.
void Normalize(const Window& w, WINDOWPOS& wp) {
  if (wp.flags & SWP_NOMOVE) {
    wp.x = w.rect.left;
    wp.y = w.rect.top;
  }
  if (wp.flags & SWP_NOSIZE) {
    wp.cx = Width(w.rect);
    wp.cy = Height(w.rect);
  }
  // Negative sizes count as 0 before a top-level window's own size rule is applied.
  const SIZE size = TopLevelSize(w, std::max(wp.cx, 0), std::max(wp.cy, 0));
  wp.cx = size.cx;
  wp.cy = size.cy;
  const bool visible = (w.style & WS_VISIBLE) != 0;
  // SetWindowPos treats the show and hide flags that remain as real changes.
  if (visible) wp.flags &= ~SWP_SHOWWINDOW;
  if (!visible) wp.flags &= ~SWP_HIDEWINDOW;
  if (wp.hwndInsertAfter == wp.hwnd) wp.flags |= SWP_NOZORDER;
}

void ResizeSurface(Window& w) {
  if (w.surface && (w.surface->width != Width(w.rect) || w.surface->height != Height(w.rect)))
    w.surface->ResizeLater(Width(w.rect), Height(w.rect));
}

// What a hidden window leaves behind: focus goes to its parent, activation to another window.
void AfterHide(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (!w) return;
  // Both are copied now, because the activation below can run program code and w may not outlast
  // it.
  const bool topLevel = IsTopLevel(*w);
  const HWND parent = w->parent;
  if (topLevel && GetActiveWindow() == hwnd) ActivateOther(hwnd);
  // Tested after the activation, which may already have moved the focus elsewhere.
  if (IsSelfOrDescendant(hwnd, GetFocus())) SetFocus(topLevel ? 0 : parent);
}

RECT ScreenRect(const Window& w) {
  const POINT o = ScreenOrigin(w, false);
  return RECT{o.x, o.y, o.x + Width(w.rect), o.y + Height(w.rect)};
}

bool InClientArea(const Window& w, POINT screen) {
  const POINT o = ScreenOrigin(w, true);
  // The right and bottom edges lie outside: a client 100 wide holds x offsets 0 to 99.
  return screen.x >= o.x && screen.y >= o.y && screen.x < o.x + Width(w.client) &&
         screen.y < o.y + Height(w.client);
}

bool ContainsPoint(const Window& w, POINT screen) {
  const POINT o = ScreenOrigin(w, false);
  const int x = screen.x - o.x;
  const int y = screen.y - o.y;
  if (x < 0 || y < 0 || x >= Width(w.rect) || y >= Height(w.rect)) return false;
  // A shape is in the window's own coordinates; points in the rectangle but outside the shape
  // belong to what lies behind.
  return !w.shape || w.shape->Contains(x, y);
}

HWND ChildAt(HWND parent, POINT screen, LRESULT* code) {
  const Window* p = Find(parent);
  if (!p) return 0;
  // A copy, front window first, since a WM_NCHITTEST handler may change the parent's list during
  // the walk.
  const std::vector<HWND> children = p->children;
  for (HWND c : children) {
    const Window* w = Find(c);
    if (!w || !(w->style & WS_VISIBLE) || !ContainsPoint(*w, screen)) continue;
    // A disabled child is passed over and the point goes on to what lies behind it, in the end the
    // parent. A disabled top-level window is still hit.
    if ((w->style & (WS_CHILD | WS_DISABLED)) == (WS_CHILD | WS_DISABLED)) continue;
    if (InClientArea(*w, screen))
      if (HWND inner = ChildAt(c, screen, code)) return inner;
    const LRESULT ht = SendMessageW(c, WM_NCHITTEST, 0,
                                    MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    // HTTRANSPARENT passes the point to the next sibling behind.
    if (ht != HTTRANSPARENT) {
      *code = ht;
      return c;
    }
  }
  return 0;
}

void Minimize(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_MINIMIZE)) return;
  // The rectangle is left alone, so that Restore can bring the window back where it was.
  w->style |= WS_MINIMIZE;
  SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  if (w = Find(hwnd); w && IsTopLevel(*w)) CurrentBackEnd().WindowChanged(hwnd);
}

void Maximize(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_MAXIMIZE)) return;
  const MINMAXINFO limits = SizeLimits(hwnd);
  // SizeLimits sends WM_GETMINMAXINFO, which may have destroyed the window.
  if (!(w = Find(hwnd))) return;
  w->style &= ~WS_MINIMIZE;
  // Saved before the window is placed over the work area; Restore goes back to it.
  w->normalRect = w->rect;
  w->style |= WS_MAXIMIZE;
  SetWindowPos(hwnd, 0, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x,
               limits.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Restore(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  // The icon state goes first: a window maximised and then minimised comes back maximised, and a
  // second restore gives it its normal rectangle.
  if (w->style & WS_MINIMIZE) {
    w->style &= ~WS_MINIMIZE;
    SendMessageW(hwnd, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(Width(w->client)), static_cast<WORD>(Height(w->client))));
    if (w = Find(hwnd); w && IsTopLevel(*w)) CurrentBackEnd().WindowChanged(hwnd);
    // Activated while minimised, the window takes the focus now and passes
    // it on to the control it keeps for it (a dialog's, a form's).
    if (GetActiveWindow() == hwnd && GetFocus() == 0) SetFocus(hwnd);
  } else if (w->style & WS_MAXIMIZE) {
    w->style &= ~WS_MAXIMIZE;
    const RECT r = w->normalRect;
    SetWindowPos(hwnd, 0, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void ApplyShowState(HWND hwnd, int command) {
  switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      Minimize(hwnd);
      break;
    case SW_SHOWMAXIMIZED:
      Maximize(hwnd);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      Restore(hwnd);
      break;
    default:
      break;
  }
}

bool ShowActivates(int command) {
  return command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED ||
         command == SW_RESTORE || command == SW_SHOWDEFAULT;
}

}  // namespace

// The result holds four widths, not a rectangle: a frame of 4 and a caption of 20 give 4, 24, 4, 4
// for left, top, right and bottom.
RECT NonClientInsets(DWORD style, DWORD exStyle) {
  const int frame = FrameWidth(style, exStyle);
  RECT r{frame, frame, frame, frame};
  if (HasCaption(style))
    r.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (style & WS_VSCROLL) r.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

void RecalcClientRect(HWND hwnd, bool changed) {
  Window* w = Find(hwnd);
  if (!w) return;
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = params.rgrc[1] = w->rect;
  params.rgrc[2] = {w->rect.left + w->client.left, w->rect.top + w->client.top,
                    w->rect.left + w->client.right, w->rect.top + w->client.bottom};
  SendMessageW(hwnd, WM_NCCALCSIZE, changed ? TRUE : FALSE, reinterpret_cast<LPARAM>(&params));
  if (!(w = Find(hwnd))) return;
  // The procedure leaves the new client area in the first rectangle, in the parent's coordinates.
  RECT c = params.rgrc[0];
  OffsetRect(&c, -w->rect.left, -w->rect.top);
  // Left and top are bounded first, as they are the lower bounds for right and bottom. In a window
  // 100 wide, a left of 60 and a right of 40 become 60 and 60: an empty client area, not a
  // negative one.
  c.left = std::clamp<LONG>(c.left, 0, Width(w->rect));
  c.top = std::clamp<LONG>(c.top, 0, Height(w->rect));
  c.right = std::clamp<LONG>(c.right, c.left, Width(w->rect));
  c.bottom = std::clamp<LONG>(c.bottom, c.top, Height(w->rect));
  w->client = c;
}

void LinkWindow(Window& parent, HWND hwnd, HWND insertAfter) {
  Window* w = Find(hwnd);
  if (!w) return;
  auto& z = parent.children;
  // Taken out first, so that restacking cannot list the window twice.
  z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
  const bool topLevel = IsTopLevel(*w);
  // The topmost mark must be settled before the search below, which sorts windows by it.
  if (topLevel && insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
  if (topLevel && (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)) w->exStyle &= ~WS_EX_TOPMOST;
  const auto isTopmost = [](HWND h) {
    const Window* s = Find(h);
    return s && IsTopLevel(*s) && (s->exStyle & WS_EX_TOPMOST);
  };
  auto at = z.end();
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    // A topmost window goes to the very front, a plain one just behind the last topmost one.
    at = isTopmost(hwnd) ? z.begin() : std::find_if_not(z.begin(), z.end(), isTopmost);
  } else if (insertAfter != HWND_BOTTOM) {
    at = std::find(z.begin(), z.end(), insertAfter);
    if (at != z.end()) ++at;
    // A plain window never goes above a topmost one, nor a topmost one below a plain one.
    const auto firstPlain = std::find_if_not(z.begin(), z.end(), isTopmost);
    // With topmost T1, T2 and plain P1, P2, a plain window put after T1 gets position 1, raised to
    // 2, and lands between T2 and P1.
    at = isTopmost(hwnd) ? std::min(at, firstPlain) : std::max(at, firstPlain);
  }
  z.insert(at, hwnd);
}

// When no window is hit the result is 0 and code is left unwritten.
HWND HitTest(POINT screen, LRESULT* code) {
  LRESULT ignored;
  return ChildAt(Desktop().handle, screen, code ? code : &ignored);
}

MINMAXINFO SizeLimits(HWND hwnd) {
  const Window* w = Find(hwnd);
  const RECT work = WorkArea();
  const int frame = w ? FrameWidth(w->style, w->exStyle & WS_EX_DLGMODALFRAME) : 0;
  MINMAXINFO info;
  // A maximised window hangs its frame over the work area's edges: a work area 1920 wide and a
  // frame of 4 give x -4 and width 1928. The window may change these values in its
  // WM_GETMINMAXINFO.
  info.ptMaxPosition = {work.left - frame, work.top - frame};
  info.ptMaxSize = {Width(work) + 2 * frame, Height(work) + 2 * frame};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

RECT ToWindowCoordinates(const Window& w, const RECT& screen, bool client) {
  const POINT o = ScreenOrigin(w, client);
  RECT r = screen;
  OffsetRect(&r, -o.x, -o.y);
  return r;
}

}  // namespace vxwin

using vxwin::Find;
using vxwin::Window;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = Find(hwnd);
  if (!w || !w->parent) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, width, height, flags};
  vxwin::Normalize(*w, wp);
  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hwnd))) return FALSE;
    // The handler may have changed place, size or flags, so the same rules are applied again.
    vxwin::Normalize(*w, wp);
  }
  const bool topLevel = vxwin::IsTopLevel(*w);
  // The old state is gathered before anything changes; the repaints, flags and mouse step below
  // compare against it.
  const bool wasShown = vxwin::IsShown(*w);
  const RECT oldRect = w->rect;
  const RECT oldClient = w->client;
  const POINT oldClientOrigin = vxwin::ScreenOrigin(*w, true);
  const RECT oldScreen = vxwin::ScreenRect(*w);
  const RECT newRect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  const bool resized = !vxwin::SameSize(newRect, oldRect);
  const bool restacked = !(wp.flags & SWP_NOZORDER);
  const bool redraw = !(wp.flags & SWP_NOREDRAW);
  const bool changed =
      moved || resized || restacked || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED));
  // Must come before the new rectangle is stored, while the window still covers the area it
  // leaves.
  if (redraw && wasShown && !topLevel && changed) vxwin::InvalidateUnder(hwnd);
  w->rect = newRect;
  if (resized || (wp.flags & SWP_FRAMECHANGED)) vxwin::RecalcClientRect(hwnd, true);
  if (!(w = Find(hwnd))) return FALSE;
  // Done after the client area is recalculated, as that sends a message and the window may have
  // gone.
  if (restacked) vxwin::LinkWindow(*Find(w->parent), hwnd, wp.hwndInsertAfter);
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  vxwin::ResizeSurface(*w);
  if (vxwin::SameSize(oldClient, w->client)) wp.flags |= SWP_NOCLIENTSIZE;
  const POINT newClientOrigin = vxwin::ScreenOrigin(*w, true);
  if (newClientOrigin.x == oldClientOrigin.x && newClientOrigin.y == oldClientOrigin.y)
    wp.flags |= SWP_NOCLIENTMOVE;
  const bool shown = vxwin::IsShown(*w);
  // The pointer may now be over another window, or another part of this one, without having moved.
  if (changed && (wasShown || shown) &&
      (vxwin::PointerIn(oldScreen) || vxwin::PointerIn(vxwin::ScreenRect(*w))))
    vxwin::SynthesizeMouseMove();
  // A top-level window that was only moved or restacked is not repainted; a child is repainted
  // after every change.
  if (redraw && shown && (changed && (!topLevel || resized || !wasShown || (wp.flags & SWP_FRAMECHANGED))))
    vxwin::InvalidateWhole(hwnd);
  if (topLevel && changed) vxwin::CurrentBackEnd().WindowChanged(hwnd);
  if (topLevel && shown && !(wp.flags & SWP_NOACTIVATE)) vxwin::Activate(hwnd, WA_ACTIVE);
  // Activation can run program code that destroys the window.
  if (!IsWindow(hwnd)) return FALSE;
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  // Focus and activation leave a hidden window last, once it has heard of its new state.
  if (wasShown && !shown) vxwin::AfterHide(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {

HandleTable<std::vector<WINDOWPOS>>& DeferredBatches() {
  // Left allocated to the end of the process, so batches still work while statics are being
  // destroyed.
  static auto* const batches = new HandleTable<std::vector<WINDOWPOS>>;
  return *batches;
}

}  // namespace

HDWP BeginDeferWindowPos(int count) {
  if (count < 0) return 0;
  auto batch = std::make_unique<std::vector<WINDOWPOS>>();
  // The count only reserves room; a batch may grow past it.
  batch->reserve(std::size_t(count));
  return DeferredBatches().Add(std::move(batch));
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int width, int height,
                    UINT flags) {
  std::vector<WINDOWPOS>* placements = DeferredBatches().Find(batch);
  if (!placements) return 0;
  if (!Find(hwnd)) {
    // One bad window discards the whole batch, and the caller's handle ends with it.
    DeferredBatches().Remove(batch);
    return 0;
  }
  placements->push_back(WINDOWPOS{hwnd, insertAfter, x, y, width, height, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  // Taken out of the table first, so the handle is spent whatever happens. A placement that fails
  // does not stop those after it.
  const std::unique_ptr<std::vector<WINDOWPOS>> placements = DeferredBatches().Remove(batch);
  if (!placements) return FALSE;
  BOOL placed = TRUE;
  for (const WINDOWPOS& p : *placements) {
    if (!SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags)) placed = FALSE;
  }
  return placed;
}

BOOL ShowWindow(HWND hwnd, int command) {
  const Window* w = Find(hwnd);
  if (!w || !w->parent) return FALSE;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != wasVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!(w = Find(hwnd))) return wasVisible;
  }
  // A window a modal one keeps disabled is shown, or given back from its
  // icon with it, without taking the activation from the modal window.
  const bool activate =
      show && vxwin::IsTopLevel(*w) && !(w->style & WS_DISABLED) && vxwin::ShowActivates(command);
  if (show != wasVisible) {
    // SWP_NOZORDER overrides the HWND_TOP passed below: showing does not itself restack the
    // window.
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) |
                       (activate ? 0 : SWP_NOACTIVATE);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    vxwin::ApplyShowState(hwnd, command);
    return wasVisible;
  }
  // A shown window takes its new state first: its activation finds it
  // given back from its icon, not iconic still.
  vxwin::ApplyShowState(hwnd, command);
  if (activate && IsWindow(hwnd)) vxwin::Activate(hwnd, WA_ACTIVE);
  return wasVisible;
}

// Without SWP_NOACTIVATE, a shown top-level window is activated as well.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL IsWindowVisible(HWND hwnd) {
  const Window* w = Find(hwnd);
  return w && vxwin::IsShown(*w);
}

BOOL IsIconic(HWND hwnd) {
  const Window* w = Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  const Window* w = Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// The result is whether the window was disabled before, not whether the call worked.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w || !w->parent) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (wasDisabled == !enable) return wasDisabled;
  if (!enable) {
    // Sent while the window is still enabled, so that it can end a drag or other mode first.
    SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = Find(hwnd))) return wasDisabled;
    w->style |= WS_DISABLED;
    // The focus may be in a control inside the window, so descendants count too; the capture is
    // released only if this very window holds it.
    if (vxwin::IsSelfOrDescendant(hwnd, GetFocus())) SetFocus(0);
    if (GetCapture() == hwnd) ReleaseCapture();
  } else {
    w->style &= ~WS_DISABLED;
  }
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const Window* w = Find(hwnd);
  // Looks at the window's own bit; a disabled parent does not count.
  return w && !(w->style & WS_DISABLED);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  const POINT o = vxwin::ScreenOrigin(*w, false);
  *rect = {o.x, o.y, o.x + vxwin::Width(w->rect), o.y + vxwin::Height(w->rect)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, vxwin::Width(w->client), vxwin::Height(w->client)};
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT insets = vxwin::NonClientInsets(style, exStyle);
  // The rectangle comes in as the wanted client area and grows outward: 0, 0, 200, 100 with a
  // frame of 4 and a caption of 20 becomes -4, -24, 204, 104.
  rect->left -= insets.left;
  rect->top -= insets.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  const POINT o = vxwin::ScreenOrigin(*w, true);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const Window* w = Find(hwnd);
  if (!w || !point) return FALSE;
  const POINT o = vxwin::ScreenOrigin(*w, true);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  // A null window stands for the screen, whose origin is 0, 0.
  POINT a{}, b{};
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  // From a client area at 100, 50 to one at 30, 20, each point moves by 70, 30, and the result
  // packs 70 low and 30 high. A result of 0 can mean failure or no shift.
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND WindowFromPoint(POINT point) { return vxwin::HitTest(point, nullptr); }
