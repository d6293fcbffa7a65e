// Opens the paragraph, tabs, borders and bullets dialogs for the editing
// commands, with the editor's palette, colours, colour style and unit.
#pragma once

#include "editor/dialogs/paragraph/BulletDlg.h"
#include "editor/editing/EditorView.h"

namespace vxedit {

// The symbol dialog of the editor's hooks, for the bullet character.
TChooseSymbol ChooseSymbolFor(TEditorView& view);

// Runs a dialog that shows lengths in the editor's unit, run(units), and
// keeps the unit the author left it in, whatever the dialog's answer.
template <typename Run>
bool InEditorUnits(TEditorView& view, Run run) {
  BYTE units = view.State().Units();
  const bool answer = run(units);
  view.State().SetUnits(units);
  return answer;
}

// Fills the Paragraph, Tabs, Borders and Bullets hooks of EditorDialogs().
void InstallParagraphDialogs();

}  // namespace vxedit
