// What a window learns of the pointer without the pointer moving over it:
// that it left (for a window that asks), and that it now lies over the
// window when windows or the capture changed under a still pointer.
#pragma once

#include <functional>

#include "platform/windows/window/UserTypes.h"

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = 0;
  DWORD dwHoverTime = 0;
};
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
// TME_LEAVE: WM_MOUSELEAVE is posted once, when the pointer leaves the
// window's client area (at once when it is not there); with TME_CANCEL it
// ends that watch. Other kinds of tracking are not offered (FALSE).
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

namespace vxwin {

// A move of the pointer to `screen` ends the watch of a window it is no
// longer over.
void WatchLeaving(POINT screen);
// The window under a still pointer may have changed (a window appeared,
// moved or went, or the capture changed hands): the window now under it is
// owed a mouse move at the pointer.
void SynthesizeMouseMove();
// Whether a move is owed; asking settles it.
bool TakeOwedMove();
// Whether the pointer lies in a rectangle of the screen.
bool PointerIn(const RECT& screen);
// Holds the capture for `hwnd` and runs the queue until the left button
// comes up, giving every move and the release (a screen point) to `onMove`; other input is
// dropped, other messages are dispatched meanwhile. The point of the release
// (the last one known when the run ends otherwise).
POINT FollowMouse(HWND hwnd, const std::function<void(POINT)>& onMove);

}  // namespace vxwin
