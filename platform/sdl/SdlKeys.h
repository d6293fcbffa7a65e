// SDL key codes to virtual-key codes.
#pragma once

#include <SDL.h>

namespace vxsdl {

// 0 for a key the window layer has no code for.
int VirtualKeyFor(SDL_Keycode key);

}  // namespace vxsdl
