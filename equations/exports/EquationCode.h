// Special text from the content of a formatted-editor window: its
// characters with a code at every change of script position, bold, italic,
// underline and the "Symbol" face, and its equations in their text form.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace vxeq {

// Empty when the editor holds no text.
std::u16string EquationCodeOf(HWND editor);

}  // namespace vxeq
