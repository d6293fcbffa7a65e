/*
 * Keeps one window handle for the whole process, 0 until set.
 */
#include "platform/vcl/forms/AppWindow.h"

namespace {

HWND appWindow = 0;

}  // namespace

HWND AppWindow() { return appWindow; }

void SetAppWindow(HWND window) { appWindow = window; }
