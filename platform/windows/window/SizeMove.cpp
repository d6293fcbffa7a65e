/*
 * Moves or sizes a window while the mouse button is held. The command is split into its kind and
 * the edges it names, and the window's starting rectangle is kept. Each mouse step then derives a
 * new rectangle from that start, lets the window's procedure change it by message, and places the
 * window there.
 */
#include "platform/windows/window/SizeMove.h"

#include <algorithm>

#include "platform/gdi/regions/Region.h"
#include "platform/windows/input/MouseTracking.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

struct Edges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

Edges EdgesOf(WPARAM sizing) {
  switch (sizing) {
    case WMSZ_LEFT:
      return {true, false, false, false};
    case WMSZ_RIGHT:
      return {false, false, true, false};
    case WMSZ_TOP:
      return {false, true, false, false};
    case WMSZ_TOPLEFT:
      return {true, true, false, false};
    case WMSZ_TOPRIGHT:
      return {false, true, true, false};
    case WMSZ_BOTTOM:
      return {false, false, false, true};
    case WMSZ_BOTTOMLEFT:
      return {true, false, false, true};
    case WMSZ_BOTTOMRIGHT:
      return {false, false, true, true};
    default:
      return {};
  }
}

// One side dragged by `delta`, the length kept within [least, most]; the
// opposite side stays.
void DragSide(LONG& moving, LONG fixed, LONG delta, LONG least, LONG most, bool movingIsLow) {
  // With left 100, right 300, a delta of 150 and a least length of 120, the length of 50 becomes
  // 120 and left stops at 180. Where most is below least, least wins, as std::clamp needs ordered
  // bounds.
  const LONG length = std::clamp(movingIsLow ? fixed - (moving + delta) : moving + delta - fixed, least,
                                 std::max(least, most));
  moving = movingIsLow ? fixed - length : fixed + length;
}

RECT Sized(const RECT& from, const Edges& edges, POINT delta, const MINMAXINFO& limits) {
  RECT r = from;
  const LONG minX = limits.ptMinTrackSize.x, maxX = limits.ptMaxTrackSize.x;
  const LONG minY = limits.ptMinTrackSize.y, maxY = limits.ptMaxTrackSize.y;
  if (edges.left) DragSide(r.left, from.right, delta.x, minX, maxX, true);
  if (edges.right) DragSide(r.right, from.left, delta.x, minX, maxX, false);
  if (edges.top) DragSide(r.top, from.bottom, delta.y, minY, maxY, true);
  if (edges.bottom) DragSide(r.bottom, from.top, delta.y, minY, maxY, false);
  return r;
}

// Where the window stands, in its parent's coordinates (the screen's for a top-level window).
RECT PlacedRect(HWND hwnd) {
  const Window* w = Find(hwnd);
  return w ? w->rect : RECT{};
}

}  // namespace

void TrackSizeMove(HWND hwnd, WPARAM command, POINT start) {
  const bool sizing = (command & 0xFFF0) == SC_SIZE;
  const Edges edges = EdgesOf(command & 0x000F);
  // A size command that names no edge ends here, before WM_ENTERSIZEMOVE, so the enter and exit
  // messages stay paired.
  if (sizing && !edges.left && !edges.top && !edges.right && !edges.bottom) return;
  const MINMAXINFO limits = sizing ? SizeLimits(hwnd) : MINMAXINFO{};
  const RECT from = PlacedRect(hwnd);
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  POINT last = start;
  FollowMouse(hwnd, [&](POINT at) {
    // A mouse message without movement would only repeat the last step's messages.
    if (at.x == last.x && at.y == last.y) return;
    last = at;
    const POINT delta{at.x - start.x, at.y - start.y};
    // Starting from the first rectangle each time keeps a drag past the size limits from adding
    // up: the edge meets the pointer again on its way back.
    RECT r = from;
    if (sizing) {
      r = Sized(from, edges, delta, limits);
      SendMessageW(hwnd, WM_SIZING, command & 0x000F, reinterpret_cast<LPARAM>(&r));
    } else {
      OffsetRect(&r, delta.x, delta.y);
      SendMessageW(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    }
    // Read after the message, whose handler may have moved the window itself or put r back where
    // the window stands.
    const RECT now = PlacedRect(hwnd);
    if (EqualRect(&now, &r)) return;
    SetWindowPos(hwnd, 0, r.left, r.top, Width(r), Height(r),
                 SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
  });
  // The window may have been destroyed by a handler during the drag.
  if (IsWindow(hwnd)) SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace vxwin
