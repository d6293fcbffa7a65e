// The commands hosts send to an editor window (FEM_ values), one row a
// command. Values without a row go to the default window procedure.
#pragma once

#include "editor/window/FormatEditor.h"

namespace vxedit {

// False when the value is not a command of the formatted class.
bool DispatchCommand(TFormatEditor& editor, TMessage& m);

}  // namespace vxedit
