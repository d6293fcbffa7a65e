// Where the keys go while a window holds the mouse.
#pragma once

#include "platform/base/WinTypes.h"

namespace vxwin {

// The window that holds the mouse when it also takes the keys: a tool
// window that is not active, as a menu or a list dropped down over the
// focused control is; 0 otherwise, and the keys go to the focus. A control
// that holds the mouse only to watch the pointer (a hot-tracking button
// under it as its dialog opens) takes none of the typing.
HWND CaptureTakingKeys();

}  // namespace vxwin
