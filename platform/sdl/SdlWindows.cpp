/*
 * Keeps the program's SDL windows in a map by handle and answers lookups both ways. Open makes an
 * SDL window with its entry, and Close ends both together. SDL's events name a window by SDL's own
 * id: HwndFor turns that into a handle, and ScreenPoint goes on through Find and the entry's
 * stretch to the program's screen.
 */
#include "platform/sdl/SdlWindows.h"

#include <algorithm>

#include "platform/sdl/SdlWindowManager.h"
#include "platform/windows/WinUser.h"

namespace vxsdl {

NativeWindow* SdlWindows::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

const NativeWindow* SdlWindows::Find(HWND hwnd) const {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

NativeWindow* SdlWindows::Open(HWND hwnd, const RECT& r, POINT at) {
  SDL_Window* window =
      SDL_CreateWindow("", at.x, at.y, std::max<LONG>(r.right - r.left, 1),
                       std::max<LONG>(r.bottom - r.top, 1), SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return nullptr;
  KeepOffManagerFrames(window);
  // The handle must have no entry yet: an earlier one would be reused and its SDL window left
  // undestroyed. Map entries do not move, so the returned pointer holds until Close.
  NativeWindow& n = windows_[hwnd];
  n.window = window;
  return &n;
}

void SdlWindows::Close(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  SDL_DestroyWindow(it->second.window);
  windows_.erase(it);
}

void SdlWindows::CloseAll() {
  while (!windows_.empty()) Close(windows_.begin()->first);
}

HWND SdlWindows::HwndFor(Uint32 windowId) const {
  for (const auto& [hwnd, n] : windows_)
    if (SDL_GetWindowID(n.window) == windowId) return hwnd;
  return 0;
}

std::vector<HWND> SdlWindows::Handles() const {
  std::vector<HWND> handles;
  for (const auto& [hwnd, n] : windows_) handles.push_back(hwnd);
  return handles;
}

std::vector<SDL_Window*> SdlWindows::Ours() const {
  std::vector<SDL_Window*> ours;
  for (const auto& [hwnd, n] : windows_) ours.push_back(n.window);
  return ours;
}

SDL_Window* SdlWindows::Any() const { return windows_.empty() ? nullptr : windows_.begin()->second.window; }

// The wholeDisplay mark alone does not count, as a hidden or minimised window covers nothing.
const NativeWindow* SdlWindows::WholeDisplayWindow() const {
  for (const auto& [hwnd, n] : windows_)
    if (n.wholeDisplay && IsWindowVisible(hwnd) && !IsIconic(hwnd)) return &n;
  return nullptr;
}

POINT SdlWindows::ScreenPoint(Uint32 windowId, int x, int y) const {
  // An event may name a window closed since it was queued; its point then comes back unchanged.
  const NativeWindow* n = Find(HwndFor(windowId));
  return n == nullptr ? POINT{x, y} : n->shown.Back(POINT{x, y});
}

}  // namespace vxsdl
