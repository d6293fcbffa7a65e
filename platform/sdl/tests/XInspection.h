// What the X server really shows of an SDL window, whatever SDL believes.
#pragma once

#include <SDL.h>

#include <cstdint>

SDL_Rect XGeometry(SDL_Window* window);
bool XViewable(SDL_Window* window);
// The colour (0xRRGGBB) the display shows at a point.
std::uint32_t XPixelAt(SDL_Window* window, int x, int y);
// The X server gives this window's keyboard input to it.
bool XHasInputFocus(SDL_Window* window);
