#include "platform/sdl/SdlPlacing.h"

#include <algorithm>
#include <optional>

#include "platform/sdl/SdlWindowManager.h"
#include "platform/windows/WinUser.h"

namespace vxsdl {
namespace {

// The program's screen as the window that fills the display shows it on
// the desktop, and that display's bounds; none while no window fills it.
std::optional<Stretch> Page(const SdlWindows& windows, RECT& display) {
  const NativeWindow* whole = windows.WholeDisplayWindow();
  SDL_Rect bounds;
  if (whole == nullptr ||
      SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(whole->window), 0), &bounds) != 0)
    return std::nullopt;
  display = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
  const RECT screen = ScreenRect();
  return Stretch{screen, Letterboxed(SIZE{screen.right, screen.bottom}, display)};
}

// A window without an owner that the desktop shows as a pop-up: one that
// says what it is, or a tool window, which has no task bar entry.
bool IsPopUp(HWND hwnd) {
  return PopUpKindOf(hwnd) != PopUpKind::kNone || (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

DesktopType DesktopTypeOf(HWND hwnd) {
  switch (PopUpKindOf(hwnd)) {
    case PopUpKind::kDropDown:
      return DesktopType::kDropDownMenu;
    case PopUpKind::kHint:
      return DesktopType::kTooltip;
    case PopUpKind::kMenu:
      return DesktopType::kPopupMenu;
    case PopUpKind::kNone:
      break;
  }
  // A dialog has a caption or a dialog's frame (a form that draws its own
  // caption).
  const bool dialog = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ||
                      (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) != 0;
  return dialog ? DesktopType::kDialog : DesktopType::kAsMade;
}

// The program's shown window a pop-up opens over: the one the pointer is
// in on the desktop (or the one a press began in, which holds it), else the
// active one, which has the keyboard; 0 for none. A tool window may hold
// the field a list drops from; a list, a hint or a menu holds none.
HWND PoppedUpOver(HWND popUp, const SdlWindows& windows) {
  auto standsUnder = [&](HWND top) {
    return top != 0 && top != popUp && windows.Find(top) != nullptr && IsWindowVisible(top) &&
           !IsIconic(top) && PopUpKindOf(top) == PopUpKind::kNone;
  };
  SDL_Window* pointerIn = SDL_GetMouseFocus();
  const HWND underPointer = pointerIn != nullptr ? windows.HwndFor(SDL_GetWindowID(pointerIn)) : 0;
  if (standsUnder(underPointer)) return underPointer;
  const HWND active = GetActiveWindow();
  return standsUnder(active) ? active : 0;
}

RECT OnDisplay(const SdlWindows& windows, const RECT& r) {
  RECT display;
  if (const std::optional<Stretch> page = Page(windows, display)) return ShownOnPage(*page, r, display);
  const POINT at = OnDesktop({r.left, r.top});
  return RECT{at.x, at.y, at.x + r.right - r.left, at.y + r.bottom - r.top};
}

}  // namespace

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

bool CoversScreen(const RECT& r) {
  const RECT screen = ScreenRect();
  return r.left <= screen.left && r.top <= screen.top && r.right >= screen.right && r.bottom >= screen.bottom;
}

POINT OnDesktop(POINT screen) {
  SDL_Rect desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SDL_GetDisplayBounds(0, &desktop);
  return POINT{screen.x + desktop.x + (desktop.w - GetSystemMetrics(SM_CXSCREEN)) / 2,
               screen.y + desktop.y + (desktop.h - GetSystemMetrics(SM_CYSCREEN)) / 2};
}

Stretch OverTheDisplay(const RECT& r, SIZE display) {
  const RECT screen = ScreenRect();
  RECT part;
  IntersectRect(&part, &r, &screen);
  return Stretch{part, Letterboxed(SIZE{part.right - part.left, part.bottom - part.top},
                                   RECT{0, 0, display.cx, display.cy})};
}

Stretch AtPlacedSize(const NativeWindow& n, const RECT& r) {
  return Stretch{r, RECT{0, 0, n.placed.right - n.placed.left, n.placed.bottom - n.placed.top}};
}

void PlaceOnDesktop(NativeWindow& n, const RECT& r, const SdlWindows& windows) {
  n.placed = OnDisplay(windows, r);
  n.shown = AtPlacedSize(n, r);
  SDL_SetWindowPosition(n.window, n.placed.left, n.placed.top);
  SDL_SetWindowSize(n.window, std::max<LONG>(n.placed.right - n.placed.left, 1),
                    std::max<LONG>(n.placed.bottom - n.placed.top, 1));
}

void StandOverOwner(HWND hwnd, NativeWindow& n, const SdlWindows& windows) {
  const bool mapped = (SDL_GetWindowFlags(n.window) & SDL_WINDOW_SHOWN) != 0;
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  const bool popUp = windows.Find(owner) == nullptr && IsPopUp(hwnd);
  HWND over = windows.Find(owner) != nullptr ? owner : 0;
  // A pop-up keeps the window it opened over while it shows.
  if (popUp)
    over = mapped && windows.Find(n.standsOver) != nullptr ? n.standsOver : PoppedUpOver(hwnd, windows);
  if (over != n.standsOver || !mapped)
    LeaveOffTaskBar(n.window, popUp       ? LeftOff::kTaskBarAndPager
                              : over != 0 ? LeftOff::kTaskBar
                                          : LeftOff::kNone);
  if (over == n.standsOver) return;
  n.standsOver = over;
  const NativeWindow* shownOver = windows.Find(over);
  StandOver(n.window, shownOver != nullptr ? shownOver->window : nullptr, DesktopTypeOf(hwnd));
}

// A minimised window is iconified where a window manager can give it back.
// On a bare X server nothing could give back a window taken off the
// display: there it stays where it is, and the program's window is given
// back at once, as a bare server leaves any program's window that asks to
// be iconified.
Showing ShowAsTheWindowIs(HWND hwnd, NativeWindow& n) {
  const bool keptOnDisplay = IsWindowVisible(hwnd) && IsIconic(hwnd) && !HasWindowManager(n.window);
  if (keptOnDisplay) PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  if (IsWindowVisible(hwnd) && (!IsIconic(hwnd) || keptOnDisplay)) {
    const bool mapped = (SDL_GetWindowFlags(n.window) & SDL_WINDOW_SHOWN) != 0;
    SDL_ShowWindow(n.window);
    if (SDL_GetWindowFlags(n.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(n.window);
    return mapped ? Showing::kShown : Showing::kMappedNow;
  }
  if (IsWindowVisible(hwnd))
    SDL_MinimizeWindow(n.window);
  else
    SDL_HideWindow(n.window);
  return Showing::kOffDisplay;
}

}  // namespace vxsdl
