/*
 * Collects what must be repainted as per-window update regions, turns them into WM_PAINT on
 * demand, and hands out DCs that draw straight into a top-level window's pixels. Invalidated areas
 * wait in the window until FetchPaint or UpdateWindow finds them; BeginPaint then takes the region
 * and makes a DC clipped to it. Releasing that DC marks the top-level window dirty, and
 * PresentDirtyWindows passes dirty surfaces to the back end. Update regions are in client
 * coordinates while DC clips and visible regions are in surface coordinates, so most steps shift
 * by SurfaceOrigin between the two.
 */
#include "platform/windows/painting/Painting.h"

#include <map>
#include <set>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

// Kept for each DC that MakeDc gives out. ReleaseDC needs the owner to mark it dirty, and
// ReleaseWindowDcs compares both handles, so a closing top-level window also ends the DCs of its
// children.
struct WindowDc {
  HWND hwnd = 0;
  HWND top = 0;  // whose surface it draws on; 0 for the screen
};

std::map<HDC, WindowDc>& WindowDcs() {
  static std::map<HDC, WindowDc> dcs;
  return dcs;
}

// Handles, not pointers: a window destroyed before the next present is then simply not found.
// Being a set, it gives one present however many DCs were released.
std::set<HWND>& Dirty() {
  static std::set<HWND> dirty;
  return dirty;
}

// The surface a window draws on, its pixels made when first asked for.
Surface* PixelsOf(Window* w) {
  if (!w || !w->surface) return nullptr;
  w->surface->AllocatePixels();
  return w->surface.get();
}

Surface* SurfaceOf(HWND hwnd) { return PixelsOf(hwnd ? TopLevelOf(hwnd) : &Desktop()); }

void MarkDirty(HWND hwnd) {
  if (const Window* top = TopLevelOf(hwnd)) Dirty().insert(top->handle);
}

// The client rectangle is stored relative to the window's corner; client coordinates start at 0,0,
// so only its size counts here.
RECT ClientBounds(const Window& w) { return {0, 0, Width(w.client), Height(w.client)}; }

// A window's area (or its client area) on the surface, cut to its shape.
Region Area(const Window& w, bool client) {
  const POINT o = SurfaceOrigin(w, client);
  const RECT& r = client ? w.client : w.rect;
  Region area(RECT{o.x, o.y, o.x + Width(r), o.y + Height(r)});
  if (!w.shape) return area;
  Region shape = *w.shape;
  // A shape is relative to the window's corner, so it moves by the window's origin even when the
  // client area is asked for.
  const POINT wo = SurfaceOrigin(w, false);
  shape.Offset(wo.x, wo.y);
  return area.Intersect(shape);
}

Region WithoutSiblingsAbove(Region vis, const Window& parent, HWND hwnd) {
  for (HWND s : parent.children) {
    // Children are listed from the top down, so those met before hwnd lie above it and the rest
    // cannot cover it.
    if (s == hwnd) break;
    if (const Window* sibling = Find(s); sibling && (sibling->style & WS_VISIBLE))
      vis = vis.Subtract(Area(*sibling, false));
  }
  return vis;
}

// Adds an area (client coordinates) to the update region; child windows
// under it share it unless the window clips them (or `allChildren`).
void Invalidate(HWND hwnd, const Region& area, bool erase, bool allChildren) {
  Window* w = Find(hwnd);
  if (!w) return;
  const Region clipped = area.Intersect(ClientBounds(*w));
  if (clipped.IsEmpty()) return;
  w->update = w->update.Union(clipped);
  w->erasePending = w->erasePending || erase;
  if ((w->style & WS_CLIPCHILDREN) && !allChildren) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    Window* child = Find(c);
    if (!child || !(child->style & WS_VISIBLE)) continue;
    // The frame lies outside the child's client area, so the recursive call would miss an area
    // that touches the frame alone.
    if (clipped.Intersects(child->rect)) child->framePending = true;
    Region inChild = clipped;
    // From the parent's client coordinates to the child's: with the child at left 10 and its
    // client area 2 further in, x 30 becomes 18.
    inChild.Offset(-(child->rect.left + child->client.left), -(child->rect.top + child->client.top));
    Invalidate(c, inChild, erase, allChildren);
  }
}

HDC MakeDc(HWND hwnd, POINT origin, const Region& clip) {
  Surface* surface = SurfaceOf(hwnd);
  if (!surface) return 0;
  const HDC dc = CreateSurfaceDC(surface, origin, clip);
  if (dc) {
    const Window* top = TopLevelOf(hwnd);
    WindowDcs()[dc] = WindowDc{hwnd, top ? top->handle : 0};
  }
  return dc;
}

// Deletes the region handle only when it is valid and one of the two flags asks for it; otherwise
// the caller still owns it. With both flags set, intersecting wins.
void NarrowBy(Region& clip, HRGN region, DWORD flags, POINT origin) {
  const Region* r = RegionFromHandle(region);
  if (!r || !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return;
  Region shifted = *r;
  shifted.Offset(origin.x, origin.y);
  clip = (flags & DCX_INTERSECTRGN) ? clip.Intersect(shifted) : clip.Subtract(shifted);
  DeleteObject(region);
}

// Fills a GDI region object with a Region's rectangles.
void CopyIntoHandle(const Region& from, HRGN to) {
  SetRectRgn(to, 0, 0, 0, 0);
  for (const RECT& r : from.Rects()) {
    const HRGN piece = CreateRectRgnIndirect(&r);
    CombineRgn(to, to, piece, RGN_OR);
    DeleteObject(piece);
  }
}

int RegionKind(const Region& r) {
  return r.IsEmpty() ? NULLREGION : r.IsSimple() ? SIMPLEREGION : COMPLEXREGION;
}

void CopyPixels(Surface& surface, const Region& destination, int dx, int dy) {
  // Source and destination may overlap, so pixels are read from a copy. Moving down by 1 in place,
  // row 1 would take row 0, and row 2 would then read the row 1 just overwritten.
  const std::vector<std::uint32_t> before = surface.pixels;
  for (const RECT& r : destination.Rects())
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, surface.height); ++y)
      for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, surface.width); ++x) {
        const int sx = x - dx;
        const int sy = y - dy;
        if (sx >= 0 && sy >= 0 && sx < surface.width && sy < surface.height)
          surface.Row(y)[x] = before[static_cast<std::size_t>(sy) * surface.width + sx];
      }
}

void ScrollChildren(HWND hwnd, int dx, int dy, const RECT* scroll) {
  const Window* w = Find(hwnd);
  if (!w) return;
  // Moving a child may run window procedures that change the child list, so the loop goes over a
  // copy and looks each handle up again.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    const Window* child = Find(c);
    RECT overlap;
    if (!child || (scroll && !IntersectRect(&overlap, scroll, &child->rect))) continue;
    SetWindowPos(c, 0, child->rect.left + dx, child->rect.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

// Looks only at the window's own surface; SurfaceOf, by contrast, climbs to the top-level window.
const Surface* WindowSurface(HWND hwnd) { return PixelsOf(hwnd ? Find(hwnd) : &Desktop()); }

// Climbs from the window to its top-level window, cutting the area to each parent's client area: a
// child at x 80 to 180 in a parent 100 wide shows from 80 to 100. `clipSiblings` governs the
// window itself, while ancestors go by their own WS_CLIPSIBLINGS. Other top-level windows take
// nothing away, having surfaces of their own. A window that is not shown gives an empty region.
Region VisibleRegion(HWND hwnd, bool client, bool clipChildren, bool clipSiblings) {
  const Window* w = Find(hwnd);
  const Window* top = TopLevelOf(hwnd);
  if (!w || !top || !IsShown(*w)) return {};
  Region vis = Area(*w, client);
  for (const Window* c = w; c != top;) {
    const Window* parent = Find(c->parent);
    vis = vis.Intersect(Area(*parent, true));
    if (c == w ? clipSiblings : (c->style & WS_CLIPSIBLINGS) != 0)
      vis = WithoutSiblingsAbove(vis, *parent, c->handle);
    c = parent;
  }
  if (clipChildren)
    for (HWND h : w->children)
      if (const Window* child = Find(h); child && (child->style & WS_VISIBLE))
        vis = vis.Subtract(Area(*child, false));
  return vis;
}

void InvalidateUnder(HWND hwnd) {
  const Window* w = Find(hwnd);
  // A top-level window draws on its own surface, so nothing beneath it needs repainting.
  if (!w || IsTopLevel(*w)) return;
  Invalidate(w->parent, Region(w->rect), true, true);
}

// Hidden windows are marked too; FetchPaint passes over them until they are shown.
void InvalidateWhole(HWND hwnd) {
  for (HWND h : Subtree(hwnd))
    if (Window* w = Find(h)) {
      w->framePending = true;
      w->update = Region(ClientBounds(*w));
      w->erasePending = true;
    }
}

// Nothing is cleared here. A window keeps getting WM_PAINT until its update region is emptied and
// BeginPaint has dealt with its pending frame.
bool FetchPaint(MSG* msg, HWND filter, UINT filterMin, UINT filterMax) {
  if (!PassesFilter(0, WM_PAINT, 0, filterMin, filterMax)) return false;
  for (HWND top : Desktop().children)
    for (HWND h : Subtree(top)) {
      const Window* w = Find(h);
      if (!w || !IsShown(*w) || (w->update.IsEmpty() && !w->framePending)) continue;
      if (!PassesFilter(h, WM_PAINT, filter, filterMin, filterMax)) continue;
      *msg = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {}};
      GetCursorPos(&msg->pt);
      return true;
    }
  return false;
}

void PresentDirtyWindows() {
  const std::set<HWND> dirty = std::move(Dirty());
  // A moved-from set has no promised contents, so it is cleared explicitly. Marks made while
  // presenting go into the next round.
  Dirty().clear();
  for (HWND h : dirty)
    if (Window* w = Find(h); w && w->surface && IsShown(*w)) CurrentBackEnd().Present(h, *PixelsOf(w));
}

void InvertClientRect(HWND hwnd, const RECT& rect) {
  Window* w = Find(hwnd);
  Surface* surface = SurfaceOf(hwnd);
  if (!w || !surface) return;
  const POINT o = SurfaceOrigin(*w, true);
  Region area(rect);
  area.Offset(o.x, o.y);
  area = area.Intersect(VisibleRegion(hwnd, true, true, (w->style & WS_CLIPSIBLINGS) != 0));
  // The loop below writes to the rows directly, so the area must not reach past the surface.
  area = area.Intersect(RECT{0, 0, surface->width, surface->height});
  // Flipping the same pixels twice restores them: 0x00123456 becomes 0x00EDCBA9 and then
  // 0x00123456 again. The top byte is left alone.
  for (const RECT& r : area.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) surface->Row(y)[x] ^= 0x00FFFFFF;
  MarkDirty(hwnd);
}

void ReleaseWindowDcs(HWND hwnd) {
  auto& dcs = WindowDcs();
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->second.hwnd == hwnd || it->second.top == hwnd) {
      DestroySurfaceDC(it->first);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vxwin

using vxwin::Find;
using vxwin::Window;

HDC GetDCEx(HWND hwnd, HRGN region, DWORD flags) {
  if (!hwnd) return vxwin::MakeDc(0, POINT{}, Region(vxwin::Desktop().rect));
  const Window* w = Find(hwnd);
  if (!w) return 0;
  if (flags & DCX_USESTYLE) {
    // Styles only add clipping; a clip flag the caller passed stays set even if the window lacks
    // the style.
    if (w->style & WS_CLIPCHILDREN) flags |= DCX_CLIPCHILDREN;
    if (w->style & WS_CLIPSIBLINGS) flags |= DCX_CLIPSIBLINGS;
  }
  const bool client = !(flags & DCX_WINDOW);
  const POINT origin = vxwin::SurfaceOrigin(*w, client);
  Region clip = vxwin::VisibleRegion(hwnd, client, flags & DCX_CLIPCHILDREN, flags & DCX_CLIPSIBLINGS);
  vxwin::NarrowBy(clip, region, flags, origin);
  return vxwin::MakeDc(hwnd, origin, clip);
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, 0, DCX_USESTYLE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, 0, DCX_WINDOW | DCX_USESTYLE); }

int ReleaseDC(HWND hwnd, HDC dc) {
  auto& dcs = vxwin::WindowDcs();
  const auto it = dcs.find(dc);
  if (it == dcs.end()) return 0;
  // Copied before the erase, which destroys the entry. The recorded owner is the one marked dirty,
  // whatever hwnd the caller passes.
  const HWND owner = it->second.hwnd;
  dcs.erase(it);
  DestroySurfaceDC(dc);
  vxwin::MarkDirty(owner);
  return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = Find(hwnd);
  if (!w || !paint) return 0;
  vxwin::HideCaretForPaint(hwnd);
  if (w->framePending) {
    // Cleared before sending, so a BeginPaint nested in the handler does not send WM_NCPAINT
    // again. The handler may also destroy the window, hence the second lookup.
    w->framePending = false;
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = Find(hwnd))) return 0;
  }
  // Taken after WM_NCPAINT, so areas invalidated by its handler are painted now, and emptied
  // before WM_ERASEBKGND, so areas invalidated by that one wait for the next WM_PAINT.
  Region update = std::move(w->update);
  w->update = Region();
  const bool erase = std::exchange(w->erasePending, false);
  const POINT origin = vxwin::SurfaceOrigin(*w, true);
  Region clip = update;
  clip.Offset(origin.x, origin.y);
  clip = clip.Intersect(
      vxwin::VisibleRegion(hwnd, true, w->style & WS_CLIPCHILDREN, w->style & WS_CLIPSIBLINGS));
  *paint = PAINTSTRUCT{};
  paint->hdc = vxwin::MakeDc(hwnd, origin, clip);
  // The bounding box of the update region in client coordinates; unlike the DC's clip, it is not
  // cut to what shows.
  paint->rcPaint = update.Bounds();
  // fErase is TRUE only when an erase was due and the handler returned 0, leaving the background
  // to the painter.
  if (erase && paint->hdc) paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, paint->hdc, 0) ? FALSE : TRUE;
  return paint->hdc;
}

// Must follow each successful BeginPaint: it releases the DC, which marks the window for
// presenting, and then brings back the caret hidden there.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  vxwin::ShowCaretAfterPaint(hwnd);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND top : vxwin::Desktop().children) vxwin::InvalidateWhole(top);
    return TRUE;
  }
  const Window* w = Find(hwnd);
  if (!w || !w->parent) return FALSE;
  vxwin::Invalidate(hwnd, Region(rect ? *rect : vxwin::ClientBounds(*w)), erase, false);
  return TRUE;
}

// A handle that is no region, 0 included, invalidates the whole client area. The region stays the
// caller's.
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  const Window* w = Find(hwnd);
  if (!w || !w->parent) return FALSE;
  const Region* r = RegionFromHandle(region);
  vxwin::Invalidate(hwnd, r ? *r : Region(vxwin::ClientBounds(*w)), erase, false);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->update = rect ? w->update.Subtract(Region(*rect)) : Region();
  // A pending erase goes with the last invalid pixel. A pending frame stays and still brings a
  // WM_PAINT.
  if (w->update.IsEmpty()) w->erasePending = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  const Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.Bounds();
  return w->update.IsEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  for (HWND h : vxwin::Subtree(hwnd)) {
    // Looked up just before each send, since an earlier WM_PAINT handler may have destroyed the
    // window.
    const Window* w = Find(h);
    if (w && vxwin::IsShown(*w) && (!w->update.IsEmpty() || w->framePending)) SendMessageW(h, WM_PAINT, 0, 0);
  }
  return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
  Window* w = Find(hwnd);
  Surface* surface = vxwin::SurfaceOf(hwnd);
  if (!w || !surface) return ERROR;
  const RECT client = vxwin::ClientBounds(*w);
  RECT source = client, limit = client;
  if (scroll) IntersectRect(&source, scroll, &client);
  if (clip) IntersectRect(&limit, clip, &client);
  // The caret is inverted pixels on the surface, so it must be gone before they are copied, or its
  // image would move along.
  vxwin::HideCaretForPaint(hwnd);
  const POINT o = vxwin::SurfaceOrigin(*w, true);
  Region visible = vxwin::VisibleRegion(hwnd, true, true, (w->style & WS_CLIPSIBLINGS) != 0);
  visible.Offset(-o.x, -o.y);
  // Only pixels that show both before and after the move are copied. With a fully visible client
  // area 100 high and dy -10, rows 0 to 100 shift to -10 to 90, are cut to 0 to 90, and leave rows
  // 90 to 100 invalid.
  Region moved = visible.Intersect(source);
  moved.Offset(dx, dy);
  moved = moved.Intersect(limit).Intersect(visible);
  Region surfaceMoved = moved;
  surfaceMoved.Offset(o.x, o.y);
  vxwin::CopyPixels(*surface, surfaceMoved, dx, dy);
  // Areas still waiting for paint travel with their stale pixels: an invalid strip at rows 40 to
  // 50 moves to 30 to 40 when dy is -10.
  Region shifted = w->update.Intersect(source);
  shifted.Offset(dx, dy);
  w->update = w->update.Subtract(Region(source)).Union(shifted.Intersect(limit));
  // Worked out whatever the flags, because `updateRect`, `update` and the return value report it
  // too.
  const Region invalid = Region(source).Intersect(limit).Intersect(visible).Subtract(moved);
  if (flags & SW_INVALIDATE) vxwin::Invalidate(hwnd, invalid, (flags & SW_ERASE) != 0, false);
  if (flags & SW_SCROLLCHILDREN) vxwin::ScrollChildren(hwnd, dx, dy, scroll);
  if (updateRect) *updateRect = invalid.Bounds();
  if (update) vxwin::CopyIntoHandle(invalid, update);
  vxwin::MarkDirty(hwnd);
  vxwin::ShowCaretAfterPaint(hwnd);
  return vxwin::RegionKind(invalid);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, 0, nullptr, flags) != ERROR;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Window* w = Find(hwnd);
  const Region* shape = RegionFromHandle(region);
  // Checked before anything changes, so on a 0 return the caller still owns the region.
  if (!w || !w->parent || (region && !shape)) return 0;
  // The parent and siblings are invalidated over the window's whole rectangle, so whatever the new
  // shape uncovers is repainted.
  if (redraw) vxwin::InvalidateUnder(hwnd);
  w->shape = shape ? std::make_unique<Region>(*shape) : nullptr;
  if (region) DeleteObject(region);
  if (redraw) vxwin::InvalidateWhole(hwnd);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  const Window* w = Find(hwnd);
  if (!w || !w->shape || !RegionFromHandle(region)) return ERROR;
  // The shape is copied into the caller's existing region object, replacing its contents; the
  // window keeps its own.
  vxwin::CopyIntoHandle(*w->shape, region);
  return vxwin::RegionKind(*w->shape);
}
