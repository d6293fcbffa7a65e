// Seams to the system's own control classes and window scroll bars, which
// live in platform/stdctrls and link into every program with this layer.
#pragma once

#include "platform/windows/window/UserTypes.h"

namespace vxwin {

// Registers the standard control classes ("EDIT", "LISTBOX", "BUTTON",
// "STATIC", "SCROLLBAR") as global classes.
void RegisterSystemClasses();
// Draws the scroll bars of WS_HSCROLL / WS_VSCROLL into a whole-window DC.
void PaintWindowScrollBars(HWND hwnd, HDC windowDc);
// Follows a press on a window scroll bar (HTHSCROLL / HTVSCROLL) until the
// button is released, sending WM_HSCROLL / WM_VSCROLL to the window.
void TrackWindowScrollBar(HWND hwnd, LRESULT hit, POINT screen);

}  // namespace vxwin
