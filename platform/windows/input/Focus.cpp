/*
 * Tracks the focus, active and capture windows in three globals and sends the messages that go
 * with each change. SetFocus first activates the top-level window through Activate, which may
 * itself hand the focus on, and then finishes with ChangeFocus. Messages are sent synchronously,
 * so a handler can destroy windows or change these globals before the call returns; that is why
 * handles and globals are checked again after sending. ForgetFocus and ActivateOther move the
 * state off a window that is going away.
 */
#include "platform/windows/input/Focus.h"

#include "platform/text/FontRaster.h"
#include "platform/windows/input/KeyTarget.h"
#include "platform/windows/input/MouseTracking.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowObject.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

HWND g_focus = 0;
HWND g_active = 0;
HWND g_capture = 0;

// Checks the window and its ancestors up to the top-level one; the loop ends at the window without
// a parent. A disabled or minimised dialog thus keeps the focus from its controls.
bool CanTakeFocus(HWND hwnd) {
  for (const Window* w = Find(hwnd); w && w->parent; w = Find(w->parent))
    if (w->style & (WS_DISABLED | WS_MINIMIZE)) return false;
  return true;
}

void TellApplication(bool active) {
  // A copy, because the handlers may create, destroy or reorder top-level windows while the loop
  // runs.
  const std::vector<HWND> tops = Desktop().children;
  for (HWND top : tops) SendMessageW(top, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
  // Fonts installed or removed while the program was in the background.
  if (active && InstalledFontsChanged())
    for (HWND top : tops) PostMessageW(top, WM_FONTCHANGE, 0, 0);
}

void ChangeFocus(HWND hwnd) {
  const HWND old = g_focus;
  // Set before the messages, so GetFocus in a WM_KILLFOCUS handler already gives the new window.
  // If that handler moves the focus again, the check below drops the outdated WM_SETFOCUS.
  g_focus = hwnd;
  if (IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, hwnd, 0);
  if (hwnd && g_focus == hwnd && IsWindow(hwnd)) SendMessageW(hwnd, WM_SETFOCUS, old, 0);
}

bool Activatable(HWND hwnd, HWND leaving) {
  const Window* w = Find(hwnd);
  return w && hwnd != leaving && IsShown(*w) && !(w->style & WS_DISABLED) &&
         !IsSelfOrDescendant(leaving, hwnd);
}

}  // namespace

void Activate(HWND hwnd, WORD how) {
  const HWND old = g_active;
  if (old == hwnd) return;
  // WM_ACTIVATEAPP marks the program as a whole gaining or losing activation, so a switch between
  // two of its windows sends none.
  if (!old && hwnd) TellApplication(true);
  if (IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), hwnd);
  }
  // Changed only after the old window was told, whose handlers still see themselves as active. The
  // new window is looked up afterwards, as those handlers may have destroyed it.
  g_active = hwnd;
  if (Window* w = Find(hwnd)) {
    LinkWindow(*Find(w->parent), hwnd, HWND_TOP);
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0), old);
    // A window activated while minimised has the keys without a focus, as
    // its controls cannot take them; it is given the focus when restored.
    if (g_active == hwnd && !IsSelfOrDescendant(hwnd, g_focus)) ChangeFocus(IsIconic(hwnd) ? 0 : hwnd);
  } else {
    TellApplication(false);
    if (g_focus) ChangeFocus(0);
  }
}

void ActivateOther(HWND leaving) {
  const Window* w = Find(leaving);
  if (w && Activatable(w->owner, leaving)) return Activate(w->owner, WA_ACTIVE);
  // The list is walked without a copy because the loop returns right after the first Activate, the
  // only call in it that sends messages.
  for (HWND top : Desktop().children)
    if (Activatable(top, leaving)) return Activate(top, WA_ACTIVE);
  Activate(0, WA_INACTIVE);
}

void ForgetFocus(HWND hwnd) {
  if (g_focus == hwnd) ChangeFocus(0);
  if (g_capture == hwnd) ReleaseCapture();
  if (g_active == hwnd) ActivateOther(hwnd);
}

}  // namespace vxwin

HWND SetFocus(HWND hwnd) {
  const HWND old = vxwin::g_focus;
  if (!hwnd) {
    if (old) vxwin::ChangeFocus(0);
    return old;
  }
  if (!IsWindow(hwnd) || !vxwin::CanTakeFocus(hwnd)) return 0;
  if (hwnd == old) return old;
  const vxwin::Window* top = vxwin::TopLevelOf(hwnd);
  if (top && top->handle != vxwin::g_active) vxwin::Activate(top->handle, WA_ACTIVE);
  // Activation may have destroyed the window or already focused it: a top-level window gets the
  // focus from Activate itself.
  if (!IsWindow(hwnd) || vxwin::g_focus == hwnd) return old;
  vxwin::ChangeFocus(hwnd);
  return old;
}

HWND GetFocus() { return vxwin::g_focus; }

HWND SetActiveWindow(HWND hwnd) {
  const HWND old = vxwin::g_active;
  const vxwin::Window* w = vxwin::Find(hwnd);
  // 0 passes this test and leaves the program with no active window.
  if (hwnd && (!w || !vxwin::IsTopLevel(*w))) return 0;
  vxwin::Activate(hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return vxwin::g_active; }

BOOL SetForegroundWindow(HWND hwnd) {
  const vxwin::Window* top = vxwin::TopLevelOf(hwnd);
  if (!top) return FALSE;
  vxwin::Activate(top->handle, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() { return vxwin::g_active; }

HWND SetCapture(HWND hwnd) {
  const HWND old = vxwin::g_capture;
  if (!IsWindow(hwnd)) return 0;
  vxwin::g_capture = hwnd;
  if (old != hwnd) vxwin::SynthesizeMouseMove();
  // Sent after g_capture has changed, so the loser's handler finds the new holder in GetCapture.
  if (old && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  const HWND old = vxwin::g_capture;
  vxwin::g_capture = 0;
  if (old) vxwin::SynthesizeMouseMove();
  if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return vxwin::g_capture; }

namespace vxwin {

// Gives the capture window only when it lies in a tool window that is not the active one; such a
// popup can then take keys without being activated.
HWND CaptureTakingKeys() {
  const Window* top = TopLevelOf(g_capture);
  if (top == nullptr || top->handle == g_active || (top->exStyle & WS_EX_TOOLWINDOW) == 0) return 0;
  return g_capture;
}

KeyboardKeeper::KeyboardKeeper() : active_(GetActiveWindow()), focus_(GetFocus()) {}

void KeyboardKeeper::GiveBack() const {
  // The window may still be disabled by its caller for a moment (a host
  // that disables itself around a dialog): it takes the activation all the
  // same, as it had it before the run.
  if (active_ && IsWindow(active_) && GetActiveWindow() != active_) SetActiveWindow(active_);
  // Comes after the activation, which may move the focus to the top-level window. The root check
  // keeps SetFocus from activating some other window when the activation above did not take hold.
  if (focus_ && IsWindow(focus_) && GetFocus() != focus_ && GetAncestor(focus_, GA_ROOT) == GetActiveWindow())
    SetFocus(focus_);
}

}  // namespace vxwin
