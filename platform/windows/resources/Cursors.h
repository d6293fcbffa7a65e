// Mouse cursors: the standard shapes, cursors from a module's cursor
// resources (RT_GROUP_CURSOR naming RT_CURSOR images), the current cursor
// and its show count.
#pragma once

#include "platform/windows/window/UserTypes.h"

namespace vxwin {

constexpr int kCursorResourceType = 1;
constexpr int kCursorGroupResourceType = 12;

// A cursor from the bytes of an RT_CURSOR image: the hot spot (16-bit x
// and y), then an icon image; 0 when they do not hold a sound cursor.
HCURSOR CursorFromImage(const BYTE* bytes, DWORD size);

}  // namespace vxwin

inline LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(vxwin::kCursorResourceType);
inline LPCWSTR RT_GROUP_CURSOR = MAKEINTRESOURCEW(vxwin::kCursorGroupResourceType);

inline LPCWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline LPCWSTR IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline LPCWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);
inline LPCWSTR IDC_CROSS = MAKEINTRESOURCEW(32515);
inline LPCWSTR IDC_UPARROW = MAKEINTRESOURCEW(32516);
inline LPCWSTR IDC_SIZENWSE = MAKEINTRESOURCEW(32642);
inline LPCWSTR IDC_SIZENESW = MAKEINTRESOURCEW(32643);
inline LPCWSTR IDC_SIZEWE = MAKEINTRESOURCEW(32644);
inline LPCWSTR IDC_SIZENS = MAKEINTRESOURCEW(32645);
inline LPCWSTR IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline LPCWSTR IDC_NO = MAKEINTRESOURCEW(32648);
inline LPCWSTR IDC_HAND = MAKEINTRESOURCEW(32649);
inline LPCWSTR IDC_APPSTARTING = MAKEINTRESOURCEW(32650);
inline LPCWSTR IDC_HELP = MAKEINTRESOURCEW(32651);

// Module 0: the standard cursors (IDC_); otherwise the module's cursor
// group of that name, its image nearest 32 x 32 with the image's hot spot.
// The same cursor for the same name; 0 when there is none or its bytes do
// not hold a sound cursor.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
HCURSOR LoadCursorA(HINSTANCE module, const char* name);
// FALSE for a bad handle, a loaded cursor (they live on) and the current one.
BOOL DestroyCursor(HCURSOR cursor);
// The previous cursor; 0 hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The new show count; the pointer shows while it is 0 or more.
int ShowCursor(BOOL show);
