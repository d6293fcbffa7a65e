// Keyboard and window helpers of the standard controls: the characters of
// keys, moving on to the next control of a form, and emptying the queue.
#pragma once

#include "platform/vcl/controls/base/Control.h"

// The keys of a US keyboard without and with Shift, paired by position.
extern const char KeyRowPlain[22];
extern const char KeyRowShifted[22];

// Retrieves, translates and dispatches every message waiting, then returns.
void DispatchPendingMessages();
// The last window reached through GetParent; 0 for a window without a parent.
HWND GetTopParentWindow(HWND window);
// Sends the message to the top parent of the control's window, when there is one.
void SendToTopParent(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam);
// The character a key types: 0 while Ctrl is down; Backspace and space as
// they are; the letter codes 65-90 and 97-122 plus 32 without Shift and
// unchanged with it; a key of the US key row its plain or shifted
// character; any other key 0.
BYTE KeyToChar(WORD key);
