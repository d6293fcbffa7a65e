/*
 * Tracks what windows are told about a pointer that may be still, using two variables: the one
 * window watched for the pointer leaving it, and a flag that a mouse move is owed. TrackMouseEvent
 * sets or cancels the watch, and WatchLeaving ends it by posting WM_MOUSELEAVE. FollowMouse uses
 * neither: it pumps the queue itself for as long as its window keeps the capture.
 */
#include "platform/windows/input/MouseTracking.h"

#include <utility>

#include "platform/gdi/regions/Region.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

// The window told of the pointer leaving its client area, 0 for none.
HWND g_leaveWatched = 0;
// A flag, not a count: several requests before the next TakeOwedMove yield one move.
bool g_moveOwed = false;

// A point that HitTest gives to another window counts as outside, even within the bounds of
// `hwnd`.
bool InClientOf(HWND hwnd, POINT screen) {
  LRESULT hit = HTNOWHERE;
  return HitTest(screen, &hit) == hwnd && hit == HTCLIENT;
}

POINT Pointer() {
  POINT p;
  GetCursorPos(&p);
  return p;
}

}  // namespace

void WatchLeaving(POINT screen) {
  if (!g_leaveWatched) return;
  if (IsWindow(g_leaveWatched) && InClientOf(g_leaveWatched, screen)) return;
  // Cleared before posting, so one watch gives one WM_MOUSELEAVE; a window already destroyed just
  // loses its watch.
  const HWND left = std::exchange(g_leaveWatched, HWND(0));
  if (IsWindow(left)) PostMessageW(left, WM_MOUSELEAVE, 0, 0);
}

void SynthesizeMouseMove() { g_moveOwed = true; }

bool TakeOwedMove() { return std::exchange(g_moveOwed, false); }

bool PointerIn(const RECT& screen) { return PtInRect(&screen, Pointer()) != FALSE; }

}  // namespace vxwin

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  // TME_CANCEL must come together with TME_LEAVE; alone it is refused.
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || (track->dwFlags & ~(TME_LEAVE | TME_CANCEL)) ||
      !(track->dwFlags & TME_LEAVE) || !IsWindow(track->hwndTrack))
    return FALSE;
  HWND& watched = vxwin::g_leaveWatched;
  if (track->dwFlags & TME_CANCEL) {
    // Cancelling for a window that is not the watched one leaves the other's watch alone and still
    // succeeds.
    if (watched == track->hwndTrack) watched = 0;
    return TRUE;
  }
  if (vxwin::InClientOf(track->hwndTrack, vxwin::Pointer())) {
    watched = track->hwndTrack;
  } else {
    PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
  }
  return TRUE;
}

namespace vxwin {

POINT FollowMouse(HWND hwnd, const std::function<void(POINT)>& onMove) {
  SetCapture(hwnd);
  POINT last;
  GetCursorPos(&last);
  for (;;) {
    MSG msg;
    if (!PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
      // The high bit makes the SHORT negative, so >= 0 means the button is up. This ends the run
      // even when no WM_LBUTTONUP was retrieved.
      if (GetAsyncKeyState(VK_LBUTTON) >= 0 || !WaitMessage()) break;
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The quit was removed by the peek above; it is raised again so that the outer message loop
      // sees it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    if (mouse) last = msg.pt;
    // The release carries the pointer's last place: no move is made for it.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      onMove(msg.pt);
      if (msg.message == WM_LBUTTONUP) break;
    } else if (!mouse && msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // `onMove` or a dispatched handler may have destroyed the window or moved the capture, so both
    // are checked after each message.
    if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  return last;
}

}  // namespace vxwin
