/*
 * Holds the process's dialog hooks in one table, built on first use.
 */
#include "editor/editing/DialogSeams.h"

namespace vxedit {

TEditorDialogs& EditorDialogs() {
  static TEditorDialogs dialogs;
  return dialogs;
}

}  // namespace vxedit
