/*
 * Fills the shared table of dialog hooks with the forms' entry points, so that code holding just
 * the table can open them. Lambdas adapt the arguments where a dialog's signature differs from its
 * hook's.
 */
#include "editor/dialogs/find/EditorWindowDialogs.h"

#include "editor/dialogs/find/FindForms.h"
#include "editor/dialogs/keyboard/CustomizeForm.h"
#include "editor/dialogs/links/LinkDialogs.h"
#include "editor/editing/DialogSeams.h"
#include "editor/resources/EditorAbout.h"
#include "editor/window/EditorClasses.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

void InstallEditorWindowDialogs() {
  TEditorDialogs& dialogs = EditorDialogs();
  dialogs.FindReplace = OpenFindWindow;
  dialogs.About = [](TEditorView&) { ShowEditorAbout(EditorInstance()); };
  dialogs.HyperLink = [](TEditorView&, std::string& target, LONG& data, const std::u16string& shown) {
    switch (HyperLinkDialog(shown, target, data)) {
      case mrOk:
        return TLinkAnswer::Ok;
      case kLinkRemoved:
        return TLinkAnswer::Remove;
      // Anything but OK or removal, such as closing the window, counts as a cancel.
      default:
        return TLinkAnswer::Cancel;
    }
  };
  dialogs.BrowseHyperLinks = ShowLinkBrowser;
  dialogs.CustomizeKeyboard = [](TEditorView& view) {
    // Without a format editor behind the view the command does nothing.
    if (TFormatEditor* editor = EditorWindowOf(view)) CustomizeKeyboardDialog(editor->Editing);
  };
}

}  // namespace vxedit
