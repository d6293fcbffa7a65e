// The desktop back end: a real SDL window for every shown top-level window,
// device input translated into the window layer's input queue, painted
// surfaces presented, real message boxes, and the program's full-screen
// mode as an 800 x 600 logical screen on the whole display.
#pragma once

#include "WinUser.h"

namespace vxsdl {

// Starts SDL video and makes this the back end; false when no display can be had.
bool Install();
// Goes back to the base back end and closes SDL.
void Shutdown();
// Shows a top-level window on the whole display, scaled from 800 x 600 (or back).
void SetFullScreen(HWND topLevel, bool on);

}  // namespace vxsdl
