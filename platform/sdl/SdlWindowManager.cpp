#include "platform/sdl/SdlWindowManager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>
#include <initializer_list>

namespace vxsdl {
namespace {

// A running manager names its own check window on the root window, and that
// window names itself again; a manager that has gone leaves a stale name.
Window CheckWindowOf(Display* display, Window window, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  return named;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

XErrorHandler g_handlerBefore = nullptr;

int IgnoreGoneWindowWakeup(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_handlerBefore != nullptr ? g_handlerBefore(display, error) : 0;
}

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = CheckWindowOf(display, DefaultRootWindow(display), check);
  if (named == None) return false;
  XSync(display, False);
  auto* previous = XSetErrorHandler(IgnoreError);
  const bool alive = CheckWindowOf(display, named, check) == named;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

void SetWindowTitle(SDL_Window* window, const char* utf8) {
  SDL_SetWindowTitle(window, utf8);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  // SDL writes the older name in the locale's code, the bytes typed as
  // Latin-1 in the "C" locale: both names carry their type.
  for (const Atom name : {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME})
    XChangeProperty(display, info.info.x11.window, name, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8), int(std::strlen(utf8)));
  XFlush(display);
}

void KeepOffManagerFrames(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  // The flags, functions, decorations, input mode and status of the Motif
  // hints, read by every manager: decorations only, and none of them.
  constexpr long kDecorationsGiven = 2;
  const long hints[5] = {kDecorationsGiven, 0, 0, 0, 0};
  const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, info.info.x11.window, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(display);
}

bool PointerOnDesktop(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  Window root = None;
  Window child = None;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                       &buttons) != False;
}

void IgnoreWakeupsOfGoneWindows() {
  const XErrorHandler before = XSetErrorHandler(IgnoreGoneWindowWakeup);
  if (before != IgnoreGoneWindowWakeup) g_handlerBefore = before;
}

}  // namespace vxsdl
