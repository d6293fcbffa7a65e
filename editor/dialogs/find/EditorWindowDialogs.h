// The windows an editor opens on its own: Find and Replace, the keyboard
// customisation, the hyperlink dialogs and the about box. One call fills their hooks; the library makes it
// when it loads.
#pragma once

namespace vxedit {

void InstallEditorWindowDialogs();

}  // namespace vxedit
