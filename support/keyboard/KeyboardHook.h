// Vietnamese typing in any focused window of the program: a keyboard hook
// that turns the digit keys 1 to 9 into character messages marked for
// composition; and a key playback that types Ctrl+C. Exports of the
// keyboard library.
#pragma once

#include "platform/windows/WinUser.h"

// The LParam of the WM_CHAR the hook sends for a digit key.
constexpr LPARAM VIET_KEY_LPARAM = 255;
// Posted to the playback's window once the playback has ended.
constexpr UINT WM_PLAYBACK_DONE = WM_USER + 0x100;

// Vietnamese typing on or off (the low byte of `flag` counts).
void SetVietnameseKey(DWORD flag);
LRESULT KeyboardProc(int code, WPARAM wParam, LPARAM lParam);

// Types Ctrl+C into the program's own input and tells `window` when done.
// Refused while a playback runs.
void PlaybackCopy(HWND window);
LRESULT JournalPlaybackProc(int code, WPARAM wParam, LPARAM lParam);
