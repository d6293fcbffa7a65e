// Keyboard focus, the active top-level window and the mouse capture.
#pragma once

#include "platform/windows/window/UserTypes.h"

// The previous focus window; 0 (and no change) for a bad, disabled or
// minimised window. Activates the window's top-level window first.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
// The program's own windows are the whole screen here: the foreground window is the active one.
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// The capturing window gets every mouse message, also from outside itself.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

namespace vxwin {

// Makes a top-level window (or none) the active one with the activation messages.
void Activate(HWND hwnd, WORD how);
// Activates the next candidate when `leaving` is hidden or destroyed.
void ActivateOther(HWND leaving);
// A window is going: it no longer holds focus, activation or capture.
void ForgetFocus(HWND hwnd);

// The active window and the keyboard focus when a modal run starts, given
// back when it ends: the window becomes active again and the control that
// had the keyboard has it again, so that the first key after the run
// reaches it. Windows gone meanwhile are passed over.
class KeyboardKeeper final {
 public:
  KeyboardKeeper();
  void GiveBack() const;

 private:
  HWND active_ = 0;
  HWND focus_ = 0;
};

}  // namespace vxwin
