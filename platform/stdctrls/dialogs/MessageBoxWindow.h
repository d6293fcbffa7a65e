// The message box the platform draws itself, where a back end shows boxes on
// a display: caption and text exactly as given (any script the text engine
// draws), the type's icon, and its buttons in a row with the default one
// focused. It stands centred over its owner's top-level window (over the
// work area without one) and inside the work area.
#pragma once

#include <string>

#include "platform/windows/window/UserTypes.h"

namespace vxctl {

// Runs the box modally; the IDOK... of the button chosen. Enter answers the
// focused button (the default one until Tab or an arrow moves on, kept while
// the box is left for another window or minimised and brought back), Escape
// and the caption's close button the Cancel button, or OK where it is alone;
// a box without either has no close button and ignores Escape. A button's
// "&" letter answers it, typed alone or with Alt.
int RunMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type);

}  // namespace vxctl
