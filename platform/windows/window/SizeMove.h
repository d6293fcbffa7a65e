// A window moved by its caption and sized by its frame: what WM_SYSCOMMAND's
// SC_MOVE and SC_SIZE do.
#pragma once

#include "platform/windows/window/UserTypes.h"

namespace vxwin {

// Follows the mouse from the press at `start` (screen) until the button is
// released: the window moves with it (SC_MOVE), or the edges the command's
// low bits name (WMSZ_LEFT ... WMSZ_BOTTOMRIGHT) follow it within the
// window's size limits (SC_SIZE). WM_ENTERSIZEMOVE comes before,
// WM_MOVING or WM_SIZING before each step, WM_EXITSIZEMOVE after.
void TrackSizeMove(HWND hwnd, WPARAM command, POINT start);

}  // namespace vxwin
