// The desktop back end: a real SDL window for every shown top-level window,
// device input translated into the window layer's input queue, painted
// surfaces presented, real message boxes, sound through SDL's audio device,
// and the program's full-screen mode (ChangeDisplaySettingsW) as its window
// that covers the 800 x 600 screen scaled onto the whole display, its other
// windows at the same scale; the desktop's own mode never changes.
#pragma once

#include "platform/windows/WinUser.h"

namespace vxsdl {

// Starts SDL video and makes this the back end; false when no display can be had.
bool Install();
// Goes back to the base back end and closes SDL, its sound outputs included.
void Shutdown();

}  // namespace vxsdl
