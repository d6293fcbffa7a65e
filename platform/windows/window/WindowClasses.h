// Window classes: registered per module, or for every module of the process
// with CS_GLOBALCLASS. A class cannot go while windows of it exist.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/window/UserTypes.h"
#include "platform/windows/window/WindowStyles.h"

struct WNDCLASSW {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  LPCWSTR lpszMenuName = nullptr;
  LPCWSTR lpszClassName = nullptr;
};

struct WNDCLASSEXW {
  UINT cbSize = sizeof(WNDCLASSEXW);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  LPCWSTR lpszMenuName = nullptr;
  LPCWSTR lpszClassName = nullptr;
  HICON hIconSm = 0;
};

// 0 when the name is taken (by the same module, or globally) or the record is bad.
ATOM RegisterClassW(const WNDCLASSW* wc);
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
// FALSE for an unknown class or one that still has windows.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc);
DWORD GetClassLongW(HWND hwnd, int index);
DWORD SetClassLongW(HWND hwnd, int index, LONG value);
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int capacity);

namespace vxwin {

struct WindowClass {
  ATOM atom = 0;
  std::u16string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HICON iconSmall = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
  LPCWSTR menuName = nullptr;
  std::u16string menuNameText;
  int windowExtra = 0;
  std::vector<BYTE> extra;
  int windowCount = 0;
};

// The class a window of `instance` gets for `name` (a string or an atom): the
// module's own class first, then a global one, then any of that name, since
// every module of the system lives in this one process.
WindowClass* FindClass(HINSTANCE instance, LPCWSTR name);

}  // namespace vxwin
