// The display under the program: its size as the program's screen, and the
// full-screen mode. The desktop keeps its own mode: the window that covers
// the program's screen fills the display instead, the screen's part of it
// scaled to the display.
#pragma once

#include <vector>

#include "platform/sdl/SdlWindows.h"

namespace vxsdl {

// The screen becomes the first display, its work area the display's part
// free of the desktop's panels where the desktop says.
void TakeTheDisplay();
// The screen and work area as they were before TakeTheDisplay.
void GiveBackTheDisplay();

// The window to the whole display (`whole`) or back from it; false when it
// cannot go.
bool FillDisplay(NativeWindow& n, bool whole);

// The windows in the order a change of mode redoes them: the one that
// covers the screen goes first, as the others stand where it shows them.
std::vector<HWND> CoveringWindowFirst(std::vector<HWND> windows);

}  // namespace vxsdl
