// Types shared by the window functions: strings, procedures and the records
// that travel in messages.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using ATOM = WORD;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// Going through LONG carries the sign into a wider LPARAM: a high word of 0xFFFF gives a negative
// value, not a large positive one.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LONG>(MAKELONG(lo, hi)); }
// The cast to SHORT keeps coordinates left of or above the origin negative: a low word of 0xFFF6
// reads as -10, not 65526.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<SHORT>(LOWORD(static_cast<DWORD>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<SHORT>(HIWORD(static_cast<DWORD>(l))); }
// Signed, as the wheel turns both ways: a high word of 0xFF88 is -120.
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<SHORT>(HIWORD(static_cast<DWORD>(w))); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM w) { return LOWORD(static_cast<DWORD>(w)); }

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCTW {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCWSTR lpszName = nullptr;
  LPCWSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// lParam of WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
  HWND hwnd = 0;
  // Naming the window itself here makes SetWindowPos leave the stacking order alone.
  HWND hwndInsertAfter = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  // SetWindowPos adds SWP_NOCLIENTSIZE and SWP_NOCLIENTMOVE before WM_WINDOWPOSCHANGED, when the
  // client area kept its size or its place.
  UINT flags = 0;
};

// lParam of WM_GETMINMAXINFO.
struct MINMAXINFO {
  POINT ptReserved;
  // Size and position of the maximised window; the two track sizes below bound a drag of the
  // frame.
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};
