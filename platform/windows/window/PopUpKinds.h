// What a window that pops up over the program's others is, for the desktop:
// a drop-down list, a hint or a menu is shown there as one (kept above the
// window it pops up over, off the task bar). A window says so when it is
// made; the mark lives with the window.
#pragma once

#include "platform/base/WinTypes.h"

enum class PopUpKind { kNone, kDropDown, kHint, kMenu };

void SetPopUpKind(HWND hwnd, PopUpKind kind);
// kNone for an unmarked, stale or made-up window.
PopUpKind PopUpKindOf(HWND hwnd);
