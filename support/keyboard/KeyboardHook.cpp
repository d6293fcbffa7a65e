#include "support/keyboard/KeyboardHook.h"

#include "platform/base/Clock.h"
#include "platform/modules/Modules.h"

namespace {

constexpr LPARAM kAltDown = LPARAM(1) << 29;
constexpr LPARAM kWasDown = LPARAM(1) << 30;  // a repeat or a release

// The library's state: one copy in each process that loads it.
bool gVietKeyOn = false;
HHOOK gKeyboardHook = 0;
HHOOK gPlaybackHook = 0;
HWND gPlaybackWnd = 0;
DWORD gPlaybackIndex = 0;

constexpr UINT kCtrl = 0x1D11;  // scan code 1D, virtual key VK_CONTROL
constexpr UINT kKeyC = 0x2E43;  // scan code 2E, virtual key 'C'

// Ctrl down (four times), C down, C up, Ctrl up.
constexpr EVENTMSG kPlaybackEvents[] = {
    {WM_KEYDOWN, kCtrl, 1, 0, 0}, {WM_KEYDOWN, kCtrl, 1, 0, 0}, {WM_KEYDOWN, kCtrl, 1, 0, 0},
    {WM_KEYDOWN, kCtrl, 1, 0, 0}, {WM_KEYDOWN, kKeyC, 1, 0, 0}, {WM_KEYUP, kKeyC, 1, 0, 0},
    {WM_KEYUP, kCtrl, 1, 0, 0},
};
constexpr DWORD kPlaybackLength = DWORD(std::size(kPlaybackEvents));

bool IsDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

bool TakesKey(WPARAM key, LPARAM flags) {
  if (!gVietKeyOn || key < '1' || key > '9') return false;
  return !IsDown(VK_CONTROL) && !(flags & kAltDown) && !IsDown(VK_SHIFT);
}

void Unhook(HHOOK& hook) {
  if (hook != 0) UnhookWindowsHookEx(hook);
  hook = 0;
}

// Unloading the library removes its hooks: none may call into it after.
struct ExitRoutine {
  ~ExitRoutine() {
    Unhook(gKeyboardHook);
    Unhook(gPlaybackHook);
  }
} gExitRoutine;

}  // namespace

void SetVietnameseKey(DWORD flag) {
  const bool on = (flag & 0xFF) != 0;
  if (on == gVietKeyOn) return;
  gVietKeyOn = on;
  Unhook(gKeyboardHook);
  if (on) gKeyboardHook = SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, ThisModule(), 0);
}

LRESULT KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0 || !TakesKey(wParam, lParam)) return CallNextHookEx(gKeyboardHook, code, wParam, lParam);
  // A key only looked at (HC_NOREMOVE) comes again when it is taken: the
  // digit is typed then, once.
  if (code == HC_ACTION && !(lParam & kWasDown)) SendMessageW(GetFocus(), WM_CHAR, wParam, VIET_KEY_LPARAM);
  return 1;
}

void PlaybackCopy(HWND window) {
  if (gPlaybackHook != 0) return;
  gPlaybackWnd = window;
  if (OpenClipboard(window)) {
    EmptyClipboard();
    CloseClipboard();
  }
  BYTE state[256];
  if (GetKeyboardState(state)) {
    state[VK_SHIFT] = 0;
    state[VK_MENU] = 0;
    SetKeyboardState(state);
  }
  gPlaybackIndex = 0;
  gPlaybackHook = SetWindowsHookExW(WH_JOURNALPLAYBACK, JournalPlaybackProc, ThisModule(), 0);
}

LRESULT JournalPlaybackProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return CallNextHookEx(gPlaybackHook, code, wParam, lParam);
  auto* event = reinterpret_cast<EVENTMSG*>(lParam);
  if (code == HC_GETNEXT && event != nullptr && gPlaybackIndex < kPlaybackLength) {
    *event = kPlaybackEvents[gPlaybackIndex];
    event->time = GetTickCount();
  } else if (code == HC_SKIP && gPlaybackIndex < kPlaybackLength && ++gPlaybackIndex == kPlaybackLength) {
    if (gPlaybackWnd != 0) PostMessageW(gPlaybackWnd, WM_PLAYBACK_DONE, 0, 0);
    Unhook(gPlaybackHook);
  } else if (code == HC_SYSMODALON) {
    Unhook(gPlaybackHook);
  }
  return 0;
}
