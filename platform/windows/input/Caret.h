// The caret: one per program, owned by a window, drawn by inverting its
// rectangle and blinking on the system clock. Painting hides it meanwhile.
#pragma once

#include "platform/windows/window/UserTypes.h"

// A bitmap of 0 gives a solid caret; a width or height of 0 the border size.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// Hides nest: each HideCaret needs a ShowCaret. A new caret starts hidden once.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// Client coordinates of the owner.
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

namespace vxwin {

void HideCaretForPaint(HWND hwnd);
void ShowCaretAfterPaint(HWND hwnd);
void ForgetCaretOwner(HWND hwnd);

}  // namespace vxwin
