#include "editor/dialogs/find/EditorWindowDialogs.h"

#include "editor/dialogs/find/FindForms.h"
#include "editor/editing/DialogSeams.h"
#include "editor/resources/EditorAbout.h"
#include "editor/window/EditorClasses.h"

namespace vxedit {

void InstallEditorWindowDialogs() {
  TEditorDialogs& dialogs = EditorDialogs();
  dialogs.FindReplace = OpenFindWindow;
  dialogs.About = [](TEditorView&) { ShowEditorAbout(EditorInstance()); };
}

}  // namespace vxedit
