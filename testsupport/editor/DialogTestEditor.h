// An editor window of the library's own class for a dialog to drive.
#pragma once

#include "editor/window/EditorClasses.h"

int EditorPictureCount();

namespace vxedit {

inline HWND MakeDialogTestEditor() {
  static_cast<void>(EditorPictureCount());  // links the pictures' unit
  InitEditorLib();
  return CreateWindowExW(0, kFormattedEditorClass, u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 160, 0,
                         0, EditorInstance(), nullptr);
}

}  // namespace vxedit
