// The desktop's keyboard and activation against the program's own: the
// window the program made active has the keyboard, another program taking
// the activation deactivates the program, and the desktop giving one of its
// windows back activates it again.
#pragma once

#include "platform/sdl/SdlPlacing.h"
#include "platform/sdl/SdlWindows.h"

namespace vxsdl {

class SdlActivation final {
 public:
  explicit SdlActivation(const SdlWindows& windows) : windows_(windows) {}

  // From the first SDL window on, the desktop's changes of its active window
  // come as window-system events.
  void Watch(SDL_Window* first);
  // Before reading events: the window the program made active takes the
  // keyboard, as a bare X server gives it to nobody when a focused window
  // goes (a closed dialog, say).
  void FocusActiveWindow();
  // The window `hwnd` now shows as `showing`.
  void Shown(HWND hwnd, Showing showing);
  void Closed(HWND hwnd);
  // The desktop gave the keyboard to the SDL window of `hwnd`.
  void KeyboardGiven(HWND hwnd);
  // A window manager started: it frames the program's windows, and the
  // keyboard falls to nobody, or to a window of the manager's, on the way.
  void ManagerStarted() { managerStarting_ = true; }
  // The desktop's active window changed.
  void FollowTheDesktop();
  void Reset();

 private:
  void KeepKeyboard();
  bool ComeBack(HWND hwnd);
  bool KeyboardTakenByTheManager(HWND active) const;

  const SdlWindows& windows_;
  // The window last given the keyboard.
  HWND focused_ = 0;
  // The window that was active when another program took the activation.
  HWND left_ = 0;
  bool watching_ = false;
  // A manager has started, and has neither named an active window nor
  // given the keyboard to one of the program's since.
  bool managerStarting_ = false;
};

}  // namespace vxsdl
