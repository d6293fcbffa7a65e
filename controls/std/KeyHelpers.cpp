/*
 * Turns key codes into characters by the current state of Ctrl and Shift, and climbs from a
 * control to its outermost parent to deliver messages there.
 */
#include "controls/std/KeyHelpers.h"

#include <cstring>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"

const char KeyRowPlain[22] = "`1234567890-=\\[];,./'";
const char KeyRowShifted[22] = "~!@#$%^&*()_+|{}:<>?\"";

void DispatchPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HWND GetTopParentWindow(HWND window) {
  HWND top = 0;
  // GetParent also returns the owner of a popup window, so the climb can go on past a form to its
  // owner.
  for (HWND parent = GetParent(window); parent != 0; parent = GetParent(parent)) top = parent;
  return top;
}

void SendToTopParent(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (HWND top = GetTopParentWindow(control->Handle())) SendMessageW(top, msg, wParam, lParam);
}

BYTE KeyToChar(WORD key) {
  if (GetKeyState(VK_CONTROL) < 0) return 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (key == VK_BACK || key == VK_SPACE) return BYTE(key);
  if ((key >= 65 && key <= 90) || (key >= 97 && key <= 122)) return BYTE(shift ? key : key + 32);
  // Zero must not get to strchr, which would match the terminating zero of the row.
  if (key == 0 || key > 0xFF) return 0;
  const char* found = std::strchr(KeyRowPlain, char(key));
  if (found == nullptr) return 0;
  // Key 50, the character 2, is found at index 2, so Shift gives @.
  return BYTE(shift ? KeyRowShifted[found - KeyRowPlain] : *found);
}
