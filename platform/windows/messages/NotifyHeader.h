// The header every WM_NOTIFY record begins with: who sends, its id, the code.
#pragma once

#include "platform/base/WinTypes.h"

struct NMHDR {
  HWND hwndFrom = 0;
  WPARAM idFrom = 0;
  UINT code = 0;
};
