#include "platform/sdl/SdlDisplayModes.h"

#include <algorithm>

#include "platform/sdl/SdlPlacing.h"
#include "platform/sdl/SdlWindowManager.h"
#include "platform/windows/WinUser.h"

namespace vxsdl {
namespace {

SIZE g_screenBefore{};
RECT g_workAreaBefore{};

}  // namespace

void TakeTheDisplay() {
  g_screenBefore = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  g_workAreaBefore = vxwin::WorkArea();
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
  SDL_Rect usable = bounds;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = bounds;
  vxwin::SetDesktopArea(SIZE{bounds.w, bounds.h},
                        RECT{usable.x - bounds.x, usable.y - bounds.y, usable.x - bounds.x + usable.w,
                             usable.y - bounds.y + usable.h});
}

void GiveBackTheDisplay() {
  if (g_screenBefore.cx > 0) vxwin::SetDesktopArea(g_screenBefore, g_workAreaBefore);
}

// A window manager is asked for full screen; without one the window covers
// the display's bounds itself, or SDL would draw for a display-sized window
// that the X server still shows at its old size.
bool FillDisplay(NativeWindow& n, bool whole) {
  if (n.wholeDisplay == whole) return true;
  if (HasWindowManager(n.window)) {
    if (SDL_SetWindowFullscreen(n.window, whole ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  } else if (whole) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(n.window), 0), &bounds) != 0) return false;
    SDL_SetWindowPosition(n.window, bounds.x, bounds.y);
    SDL_SetWindowSize(n.window, bounds.w, bounds.h);
  }
  n.wholeDisplay = whole;
  return true;
}

std::vector<HWND> CoveringWindowFirst(std::vector<HWND> windows) {
  std::stable_partition(windows.begin(), windows.end(), [](HWND hwnd) {
    RECT r;
    return GetWindowRect(hwnd, &r) && CoversScreen(r);
  });
  return windows;
}

}  // namespace vxsdl
