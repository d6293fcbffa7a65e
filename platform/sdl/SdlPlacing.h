// Where the program's windows go on the desktop, at what scale, and whether
// they show there. The program's screen is the display, or lies in its
// middle while it is smaller; over a window that fills the display every
// other window shows at that window's scale.
#pragma once

#include "platform/sdl/SdlWindows.h"
#include "platform/sdl/Stretch.h"

namespace vxsdl {

// The program's screen, in its own coordinates.
RECT ScreenRect();
bool CoversScreen(const RECT& r);

// Where a point of the program's screen is on the desktop, so that what the
// program centres on its screen is centred on the desktop too.
POINT OnDesktop(POINT screen);

// The screen's part of a window `r` that fills a display of that size,
// scaled to the display with its shape kept.
Stretch OverTheDisplay(const RECT& r, SIZE display);
// The window's part of the screen at the size it was put on the desktop.
Stretch AtPlacedSize(const NativeWindow& n, const RECT& r);

// The window `r` put where it goes on the desktop, and shown at that size:
// over a window that fills the display (one of `windows`) where the scaled
// screen shows its place, as on a display whose mode is the screen's (a
// drop-down list under its field, a dialog centred on the page).
void PlaceOnDesktop(NativeWindow& n, const RECT& r, const SdlWindows& windows);

// An owned window stands over its owner's SDL window (one of `windows`) on
// the desktop, a dialog or a message box as a dialog. A pop-up without an
// owner shown there (a drop-down list, a hint, a menu, a tool window)
// stands over the window it opens over, typed as what it is and left off
// the task bar and the pager: over a window that fills the display it shows
// with it. Any other window stands over none.
void StandOverOwner(HWND hwnd, NativeWindow& n, const SdlWindows& windows);

enum class Showing { kOffDisplay, kShown, kMappedNow };
// The SDL window shown, iconified or hidden as the program's window is
// (visible, minimised); kMappedNow for one that was not shown before.
Showing ShowAsTheWindowIs(HWND hwnd, NativeWindow& n);

}  // namespace vxsdl
