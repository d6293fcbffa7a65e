#include "platform/sdl/SdlEvents.h"

#include <utility>
#include <vector>

#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlWindowManager.h"
#include "platform/windows/WinUser.h"

namespace vxsdl {
namespace {

vxwin::MouseButton ButtonFor(Uint8 sdlButton) {
  return sdlButton == SDL_BUTTON_RIGHT    ? vxwin::MouseButton::kRight
         : sdlButton == SDL_BUTTON_MIDDLE ? vxwin::MouseButton::kMiddle
                                          : vxwin::MouseButton::kLeft;
}

// A point of the desktop taken back through where a held window was put.
POINT HeldPoint(const NativeWindow& n, const RECT& r, int desktopX, int desktopY) {
  return Stretch{r, n.shown.to}.Back(POINT{desktopX - n.placed.left, desktopY - n.placed.top});
}

// A window manager sized a window that has a sizing frame (from its keys,
// say): the window takes that size as from its own frame, back through the
// scale it shows at. Sizes the program set come back too, late: only a size
// that is none of the window's while no button is held is taken.
void TakeOutsideSize(HWND hwnd, const NativeWindow& n) {
  if (n.wholeDisplay || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_THICKFRAME) ||
      SDL_GetMouseState(nullptr, nullptr))
    return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(n.window, &width, &height);
  if (n.placed.right - n.placed.left == width && n.placed.bottom - n.placed.top == height) return;
  const Stretch back{n.shown.to, n.shown.from};
  const POINT corner = back.Forward(POINT{width, height});
  SetWindowPos(hwnd, 0, 0, 0, corner.x - n.shown.from.left, corner.y - n.shown.from.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void SdlEvents::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (!std::exchange(heldMoveTaken_, false))
        vxwin::QueueMouseMove(DraggedPoint(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      vxwin::QueueMouseButton(windows_.ScreenPoint(e.button.windowID, e.button.x, e.button.y),
                              ButtonFor(e.button.button), true);
      break;
    case SDL_MOUSEBUTTONUP:
      vxwin::QueueMouseButton(DraggedPoint(e.button.windowID, e.button.x, e.button.y),
                              ButtonFor(e.button.button), false);
      break;
    case SDL_MOUSEWHEEL: {
      POINT p;
      GetCursorPos(&p);
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      vxwin::QueueMouseWheel(p, notches * WHEEL_DELTA);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      QueueKeyEvent(e.key);
      break;
    case SDL_TEXTINPUT:
      QueueLayoutCharacters(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      Window(e.window);
      break;
    case SDL_SYSWMEVENT:
      if (ActiveWindowChanged(*e.syswm.msg)) activation_.FollowTheDesktop();
      if (ManagerStarted(*e.syswm.msg)) activation_.ManagerStarted();
      heldMoveTaken_ = TakeHeldMove(*e.syswm.msg);
      break;
    case SDL_QUIT:
      // SIGTERM or SIGINT, or the session ends: every window is closed as
      // by its user, so the program ends its usual way.
      for (HWND top = GetTopWindow(0); top; top = GetWindow(top, GW_HWNDNEXT))
        if (IsWindowVisible(top)) PostMessageW(top, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// While the program holds the pointer (and as the button comes up) the
// window under it may be moving with it, its caption dragged: an event's
// place in the window may be older than the window's place. The window
// shown at its own size under the pointer then, and its place; null
// otherwise.
const NativeWindow* SdlEvents::HeldWindow(Uint32 windowId, RECT& r) const {
  const HWND hwnd = windows_.HwndFor(windowId);
  const NativeWindow* n = windows_.Find(hwnd);
  if (GetCapture() == 0 || n == nullptr || n->wholeDisplay || !GetWindowRect(hwnd, &r)) return nullptr;
  return n;
}

// The pointer over a held window is read where it is now.
POINT SdlEvents::DraggedPoint(Uint32 windowId, int x, int y) const {
  RECT r;
  const NativeWindow* held = HeldWindow(windowId, r);
  int desktopX = 0;
  int desktopY = 0;
  if (held == nullptr || !PointerOnDesktop(held->window, desktopX, desktopY))
    return windows_.ScreenPoint(windowId, x, y);
  return HeldPoint(*held, r, desktopX, desktopY);
}

// A move over a held window is taken from the window system's own event,
// which comes first, SDL's after it if at all: true when it was taken.
bool SdlEvents::TakeHeldMove(const SDL_SysWMmsg& message) {
  int desktopX = 0;
  int desktopY = 0;
  SDL_Window* in = PointerMovedIn(message, windows_.Ours(), desktopX, desktopY);
  RECT r;
  const NativeWindow* held = in != nullptr ? HeldWindow(SDL_GetWindowID(in), r) : nullptr;
  if (held == nullptr) return false;
  vxwin::QueueMouseMove(HeldPoint(*held, r, desktopX, desktopY));
  return true;
}

void SdlEvents::Window(const SDL_WindowEvent& e) {
  const HWND hwnd = windows_.HwndFor(e.windowID);
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (hwnd) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // SDL also says a window was left when the pointer went on to another
      // of the program's windows (or SDL holds it for one while a button is
      // down): only then has it left them all.
      if (SDL_GetMouseFocus() == nullptr) vxwin::QueueMouseLeave();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      TakeHeldModifiers(SDL_GetWindowFromID(e.windowID));
      activation_.KeyboardGiven(hwnd);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      activation_.FollowTheDesktop();
      break;
    default:
      WindowEvent(hwnd, e.event);
      break;
  }
}

// The desktop minimised or gave back a window: the program hears it as from
// its own buttons, at once, so that input that follows finds the window in
// its new state. An event may be older than the program's last change: only
// a window that really left the display comes back.
void SdlEvents::WindowEvent(HWND hwnd, Uint8 event) {
  NativeWindow* n = windows_.Find(hwnd);
  if (n == nullptr) return;
  const Uint32 flags = SDL_GetWindowFlags(n->window);
  const bool onDisplay = (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
  switch (event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (const Surface* s = vxwin::WindowSurface(hwnd)) backEnd_.Present(hwnd, *s);
      break;
    case SDL_WINDOWEVENT_RESIZED:
      TakeOutsideSize(hwnd, *n);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      n->offDisplay = !onDisplay;
      if (n->offDisplay && event == SDL_WINDOWEVENT_MINIMIZED && IsWindowVisible(hwnd) && !IsIconic(hwnd))
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      if (!n->offDisplay || !onDisplay) break;
      n->offDisplay = false;
      if (IsIconic(hwnd)) SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    default:
      break;
  }
}

}  // namespace vxsdl
