// Mouse cursors: the standard shapes, the current cursor and its show count.
#pragma once

#include "UserTypes.h"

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

// Standard cursors (module 0 and an IDC_ value); 0 for anything else.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
// The previous cursor; 0 hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The new show count; the pointer shows while it is 0 or more.
int ShowCursor(BOOL show);
