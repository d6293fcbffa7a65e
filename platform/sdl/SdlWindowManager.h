// What the desktop's window manager does for the program's windows, and
// what the back end has to do itself where none runs (a bare X server).
#pragma once

#include <SDL.h>

namespace vxsdl {

// True where a window manager places, iconifies and fills the display with
// windows on request; false on an X server that has none.
bool HasWindowManager(SDL_Window* window);

}  // namespace vxsdl
