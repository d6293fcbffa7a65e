// Windows: creation and destruction, the parent/child/owner tree, window
// data (long values, extra bytes, properties, text) and lookup by class.
#pragma once

#include "platform/windows/window/UserTypes.h"
#include "platform/windows/window/WindowStyles.h"

// Sent with the creation record; 0 when the class is unknown, a child style
// has no parent, or the window refuses WM_NCCREATE / answers -1 to WM_CREATE.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
// Owned windows go first, then WM_DESTROY to the window and its children
// (parents first) and WM_NCDESTROY (children first).
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetDesktopWindow();

constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// The parent of a child window, the owner of a pop-up, 0 otherwise.
HWND GetParent(HWND hwnd);
// 0 (or the desktop) makes the window top-level. Returns the old parent.
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

// Window procedures are addresses: GWLP_WNDPROC works only through the Ptr forms.
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

// Property names compare without regard to case.
BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data);
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);
using PROPENUMPROCEXW = BOOL (*)(HWND, LPWSTR, HANDLE, ULONG_PTR);
// The last callback's answer; -1 when the window has no properties.
int EnumPropsExW(HWND hwnd, PROPENUMPROCEXW callback, LPARAM data);

// Top-level windows by class name and/or title (null matches any).
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// Children of `parent` (the desktop for 0) after `after`.
HWND FindWindowExW(HWND parent, HWND after, LPCWSTR className, LPCWSTR windowName);

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int capacity);
int GetWindowTextLengthW(HWND hwnd);
