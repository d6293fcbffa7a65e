// In-process hooks. Keyboard hooks see every key message of the program's
// own windows before it is delivered: with HC_NOREMOVE each time a peek
// only looks at it, with HC_ACTION once, when it is taken from the queue,
// which is when a hook acts on it. A journal playback hook feeds the
// program's own input queue in place of the devices. Nothing outside the
// process is hooked.
#pragma once

#include "platform/windows/window/UserTypes.h"

constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_JOURNALPLAYBACK = 1;
constexpr int WH_KEYBOARD = 2;
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_CBT = 5;
constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;
constexpr int HC_GETNEXT = 1;
constexpr int HC_SKIP = 2;
constexpr int HC_NOREMOVE = 3;
constexpr int HC_SYSMODALON = 4;
constexpr int HC_SYSMODALOFF = 5;

// One recorded input event, as a journal playback hook hands it out.
struct EVENTMSG {
  UINT message = 0;
  UINT paramL = 0;  // a key: virtual key in the low byte, scan code in the next
  UINT paramH = 0;
  DWORD time = 0;
  HWND hwnd = 0;
};

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Only WH_KEYBOARD and WH_JOURNALPLAYBACK are kept; other kinds give 0. The
// newest hook of a kind runs first.
HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Passes on to the hook after `hook` in the chain; 0 at its end.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

namespace vxwin {

// Nonzero when a hook swallowed the key message (wParam: the key, lParam: its flags).
LRESULT CallKeyboardHooks(int code, WPARAM wParam, LPARAM lParam);
bool PlaybackHooked();
// Calls the newest journal playback hook; 0 when there is none.
LRESULT CallPlaybackHook(int code, EVENTMSG* event);

}  // namespace vxwin
