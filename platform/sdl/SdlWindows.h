// The SDL window of each shown top-level window of the program, by handle:
// where its pixels go on the desktop and what the desktop did with it.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/sdl/Stretch.h"

namespace vxsdl {

// Where a window's pixels go: its part of the program's screen (screen
// coordinates) stretched onto the SDL window's own pixels.
struct NativeWindow {
  SDL_Window* window = nullptr;
  bool wholeDisplay = false;
  // The desktop has taken the window off the display since it was last given back.
  bool offDisplay = false;
  Stretch shown{};
  // Where the window was put on the desktop (not filling it).
  RECT placed{};
  // The window whose SDL window it was last made to stand over, 0 for none.
  HWND standsOver = 0;
};

class SdlWindows final {
 public:
  SdlWindows() = default;
  SdlWindows(const SdlWindows&) = delete;
  SdlWindows& operator=(const SdlWindows&) = delete;

  // Null for a window that has no SDL window.
  NativeWindow* Find(HWND hwnd);
  const NativeWindow* Find(HWND hwnd) const;
  // A hidden SDL window of the size of `r` at the desktop point `at`, that
  // no window manager frames; null when SDL cannot make one.
  NativeWindow* Open(HWND hwnd, const RECT& r, POINT at);
  void Close(HWND hwnd);
  void CloseAll();

  // The program's window shown in an SDL window, 0 for none.
  HWND HwndFor(Uint32 windowId) const;
  std::vector<HWND> Handles() const;
  // Every SDL window of the program, to tell them from the desktop's others.
  std::vector<SDL_Window*> Ours() const;
  // One of the SDL windows, null while there is none.
  SDL_Window* Any() const;
  // The visible window that fills the display, or none.
  const NativeWindow* WholeDisplayWindow() const;
  // A point of an SDL window on the program's screen, through the window's scale.
  POINT ScreenPoint(Uint32 windowId, int x, int y) const;

 private:
  std::map<HWND, NativeWindow> windows_;
};

}  // namespace vxsdl
