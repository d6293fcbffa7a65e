// Opens the paragraph, tabs, borders and bullets dialogs for the editing
// commands, with the editor's palette, colours, colour style and unit.
#pragma once

#include "editor/dialogs/paragraph/BulletDlg.h"
#include "editor/editing/EditorView.h"

namespace vxedit {

// The symbol dialog of the editor's hooks, for the bullet character.
TChooseSymbol ChooseSymbolFor(TEditorView& view);

// Fills the Paragraph, Tabs, Borders and Bullets hooks of EditorDialogs().
void InstallParagraphDialogs();

}  // namespace vxedit
