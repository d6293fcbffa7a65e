// What the desktop's window manager does for the program's windows, and
// what the back end has to do itself where none runs (a bare X server).
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

namespace vxsdl {

// True where a window manager places, iconifies and fills the display with
// windows on request; false on an X server that has none.
bool HasWindowManager(SDL_Window* window);

// The window's title on the desktop. SDL sets the desktop's UTF-8 title only
// where the C library's locale can hold every letter of it (a program run in
// the "C" locale shows none beyond Latin-1): here it is set whatever the locale.
void SetWindowTitle(SDL_Window* window, const char* utf8);

// The platform draws every window's frame and caption itself, so no
// manager may add its own. SDL asks for that only where a manager had run
// on the display before the window was made: one started later would frame
// the window a second time, and keep it above the program's later windows.
void KeepOffManagerFrames(SDL_Window* window);

// What the desktop is told a window is (_NET_WM_WINDOW_TYPE); kAsMade
// keeps the type SDL gave it.
enum class DesktopType { kAsMade, kDialog, kDropDownMenu, kTooltip, kPopupMenu };

// The window stands over `owner`'s window on the desktop (over none for
// null), as a window manager keeps a window transient for another: above
// it, shown with it, and over a window that fills the display with it.
void StandOver(SDL_Window* window, SDL_Window* owner, DesktopType type);

// Which lists of the desktop leave the window out.
enum class LeftOff { kNone, kTaskBar, kTaskBarAndPager };
// An owned window has no task bar entry of its own, as the owner's entry
// brings it back with the owner; a pop-up has none anywhere. A window
// manager forgets this when the window is hidden, so it is said again
// before each showing.
void LeaveOffTaskBar(SDL_Window* window, LeftOff off);

// Where the pointer is now on the desktop, asked of the X server: SDL's own
// answer may be stale where the server reports no raw motion. False where
// it cannot be asked.
bool PointerOnDesktop(SDL_Window* window, int& x, int& y);

// Which of `keys` (modifier keys: shifts, controls, alts) the X server holds
// down now, whatever key events SDL passed on; nothing where it cannot be
// asked.
std::optional<std::vector<SDL_Keycode>> ModifiersHeldOnDesktop(SDL_Window* window,
                                                               std::span<const SDL_Keycode> keys);

// Who has the desktop's activation: a window of this process, another
// program's, or no window at all (between two windows, the desktop itself).
enum class DesktopActivation { kThisProcess, kOtherProgram, kNobody };
// Under a window manager the desktop's active window (_NET_ACTIVE_WINDOW),
// else the X input focus, against the program's own windows.
DesktopActivation WhoHasTheActivation(const std::vector<SDL_Window*>& ours);
// From here on the desktop's changes of its active window come as SDL's
// window-system events (SDL_SYSWMEVENT).
void WatchTheActiveWindow(SDL_Window* any);
// Whether a window-system event says the desktop's active window changed.
bool ActiveWindowChanged(const SDL_SysWMmsg& message);
// The one of `ours` a window-system event moves the pointer in, and where
// the pointer went on the desktop; null for any other event. SDL drops a
// move that leaves the pointer where it was in its window, as when the
// window moved under it by the same step: this event comes all the same.
SDL_Window* PointerMovedIn(const SDL_SysWMmsg& message, const std::vector<SDL_Window*>& ours, int& x, int& y);

// Whether a window-system event says a window manager has started.
bool ManagerStarted(const SDL_SysWMmsg& message);
// The X server shows the window, and gives the keyboard to another.
bool ShownWithoutTheKeyboard(SDL_Window* window);

// Two refusals of the X server that change nothing for the program, and
// would end the process through Xlib's default handler: SDL wakes its
// waiting loop from the program's other threads through a second X
// connection, with an event sent to one of the program's windows, which the
// program may have destroyed a moment before; and the keyboard asked for a
// window the server does not show at that moment (a window manager that has
// just gone leaves the windows it framed unmapped for a while), which then
// simply does not get it. From here on both are ignored; every other error
// goes on as before.
void IgnoreHarmlessXErrors();

}  // namespace vxsdl
