// How a tall page scrolls in its client area: by an external scroll bar,
// the wheel and the keys. The picture page and the picture exercises share
// it; each clamps the target to its own maximum.
#pragma once

#include "controls/std/AdvScrollbar.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/VirtualKeys.h"

// The offset a WM_VSCROLL of the bar asks for; false when there is no bar
// or it has no range. maximum receives the bar's last offset.
bool BarScrollTarget(const TAdvScrollbar* bar, const TMessage& message, int offset, int clientHeight,
                     int& target, int& maximum);
// 12 pixels a notch, up for a turn away from the user.
int WheelScrollTarget(WPARAM wParam, int offset);
// Page Up and Down by the client height, Home and End, Up and Down by 10
// pixels; false for another key.
bool KeyScrollTarget(WORD key, int offset, int clientHeight, int maximum, int& target);
