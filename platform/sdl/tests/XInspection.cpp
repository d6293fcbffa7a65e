#include "platform/sdl/tests/XInspection.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display
                                                                               : nullptr;
}

::Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

}  // namespace

SDL_Rect XGeometry(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, XWindowOf(window), &attributes);
  int x = 0;
  int y = 0;
  ::Window child;
  XTranslateCoordinates(display, XWindowOf(window), DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return SDL_Rect{x, y, attributes.width, attributes.height};
}

bool XViewable(SDL_Window* window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(XDisplayOf(window), XWindowOf(window), &attributes);
  return attributes.map_state == IsViewable;
}

std::uint32_t XPixelAt(SDL_Window* window, int x, int y) {
  Display* display = XDisplayOf(window);
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0xFFFFFFFF;
  const std::uint32_t pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

bool XHasInputFocus(SDL_Window* window) {
  ::Window focused = 0;
  int revert = 0;
  XGetInputFocus(XDisplayOf(window), &focused, &revert);
  return focused == XWindowOf(window);
}
