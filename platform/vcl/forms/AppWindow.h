// A window of the program that uses this library, standing in for its
// application window (0 = none): form windows made while it is set are
// owned by it, and it is disabled while a form is modal.
#pragma once

#include "platform/base/WinTypes.h"

HWND AppWindow();
void SetAppWindow(HWND window);
