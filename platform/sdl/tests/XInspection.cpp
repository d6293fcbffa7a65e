/*
 * Reads window state straight from the X server through Xlib, and sends the server focus,
 * activation and stacking requests. An SDL_Window is first resolved to SDL's own display
 * connection and X window id, while OtherXProgram opens a second connection so that its window
 * belongs to another client. Xlib buffers requests, so those that change something are followed by
 * XSync, which returns once the server has processed them; a window manager may still act on them
 * later. Type and state checks fetch a window property as a list of atoms and search it.
 */
#include "platform/sdl/tests/XInspection.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL compares this version with its own before filling the structure, so the call fails if it
  // is unset.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display
                                                                               : nullptr;
}

::Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

bool ManagerRuns(Display* display) {
  // True means the atom is not created, so None proves that no client has ever named it. An atom
  // outlives its creator, so the property itself is read too; an absent one still gives Success,
  // but with a count of 0.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool managed =
      check != None &&
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      count == 1;
  if (data != nullptr) XFree(data);
  return managed;
}

// As a pager asks it of a manager, or straight from the server without one.
void ActivateX(Display* display, ::Window window) {
  if (ManagerRuns(display)) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // The event goes to the root window with the two substructure masks because a window manager
    // selects those there.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
  } else {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
  XSync(display, False);
}

}  // namespace

bool XWindowManagerRuns(SDL_Window* window) { return ManagerRuns(XDisplayOf(window)); }

void ActivateOnDesktop(SDL_Window* window) { ActivateX(XDisplayOf(window), XWindowOf(window)); }

void FocusAnUnmappedWindow(SDL_Window* any) {
  Display* display = XDisplayOf(any);
  const ::Window unmapped = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  // The window is never mapped, so the server refuses it the focus with a BadMatch error, which
  // the next XSync brings in.
  XSetInputFocus(display, unmapped, RevertToParent, CurrentTime);
  XSync(display, False);
  XDestroyWindow(display, unmapped);
  XSync(display, False);
}

OtherXProgram::OtherXProgram() : display_(XOpenDisplay(nullptr)), window_(0) {
  if (display_ == nullptr) return;
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 600, 400, 120, 90, 0, 0, 0xFFFFFF);
  XStoreName(display_, window_, "Other program");
  XMapWindow(display_, window_);
  XSync(display_, False);
}

OtherXProgram::~OtherXProgram() {
  if (display_ == nullptr) return;
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

bool OtherXProgram::Shown() const {
  // At most 100 rounds of 50 ms, about five seconds; without a display it returns false at once.
  for (int round = 0; display_ != nullptr && round < 100; ++round) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    if (attributes.map_state == IsViewable) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void OtherXProgram::Activate() const { ActivateX(display_, window_); }

SDL_Rect XGeometry(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, XWindowOf(window), &attributes);
  int x = 0;
  int y = 0;
  ::Window child;
  // A manager may put the window inside a frame, making attributes.x and y relative to that frame.
  // Translating the window's origin to the root gives desktop coordinates: origin (4, 24) in a
  // borderless frame at (100, 80) gives (104, 104).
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
  // The point is in root coordinates; `window` only supplies the connection.
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  // No colour can equal this value, since real pixels are masked to 24 bits.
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

unsigned long XWindowId(SDL_Window* window) { return XWindowOf(window); }

unsigned long XTransientFor(SDL_Window* window) {
  ::Window owner = 0;
  return XGetTransientForHint(XDisplayOf(window), XWindowOf(window), &owner) ? owner : 0;
}

namespace {

// The atoms a window's property holds.
std::vector<Atom> XAtomsOf(SDL_Window* window, const char* name) {
  Display* display = XDisplayOf(window);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(display, XWindowOf(window), XInternAtom(display, name, False), 0, 32, False, XA_ATOM,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands over format 32 items as longs, even where a long has 64 bits, so they can be read
    // as Atoms.
    const Atom* held = reinterpret_cast<Atom*>(data);
    atoms.assign(held, held + count);
  }
  if (data != nullptr) XFree(data);
  return atoms;
}

bool XHolds(SDL_Window* window, const char* property, const char* atom) {
  const std::vector<Atom> atoms = XAtomsOf(window, property);
  return std::find(atoms.begin(), atoms.end(), XInternAtom(XDisplayOf(window), atom, False)) != atoms.end();
}

}  // namespace

bool XTypedAs(SDL_Window* window, const char* type) {
  // The size test turns down a window that lists `type` along with a second one.
  return XAtomsOf(window, "_NET_WM_WINDOW_TYPE").size() == 1 && XHolds(window, "_NET_WM_WINDOW_TYPE", type);
}

bool XTypedAsDialog(SDL_Window* window) { return XTypedAs(window, "_NET_WM_WINDOW_TYPE_DIALOG"); }

bool XSkipsTaskBar(SDL_Window* window) {
  return XHolds(window, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
}

bool XSkipsPager(SDL_Window* window) { return XHolds(window, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER"); }

void RaiseOnDesktop(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  XRaiseWindow(display, XWindowOf(window));
  XSync(display, False);
}
