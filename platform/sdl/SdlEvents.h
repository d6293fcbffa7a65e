// SDL's events to the program: the pointer, the keys and text, the wheel,
// and what the desktop does to the program's windows (closing, minimising,
// giving back, sizing, exposing, the keyboard and the activation).
#pragma once

#include <SDL.h>

#include "platform/sdl/SdlActivation.h"
#include "platform/sdl/SdlWindows.h"
#include "platform/windows/backend/BackEnd.h"

namespace vxsdl {

class SdlEvents final {
 public:
  // A window the desktop exposes is presented again through `backEnd`.
  SdlEvents(vxwin::BackEnd& backEnd, SdlWindows& windows, SdlActivation& activation)
      : backEnd_(backEnd), windows_(windows), activation_(activation) {}

  void Translate(const SDL_Event& e);
  void Reset() { heldMoveTaken_ = false; }

 private:
  const NativeWindow* HeldWindow(Uint32 windowId, RECT& r) const;
  POINT DraggedPoint(Uint32 windowId, int x, int y) const;
  bool TakeHeldMove(const SDL_SysWMmsg& message);
  void Window(const SDL_WindowEvent& e);
  void WindowEvent(HWND hwnd, Uint8 event);

  vxwin::BackEnd& backEnd_;
  SdlWindows& windows_;
  SdlActivation& activation_;
  // The last window-system event was a move over a held window, taken:
  // SDL's own event for it, next, is not.
  bool heldMoveTaken_ = false;
};

}  // namespace vxsdl
