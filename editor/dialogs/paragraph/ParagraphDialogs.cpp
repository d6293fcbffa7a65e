#include "editor/dialogs/paragraph/ParagraphDialogs.h"

#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/Editing.h"

namespace vxedit {

TChooseSymbol ChooseSymbolFor(TEditorView& view) {
  return [&view](std::string& face, BYTE& character) {
    const auto& symbol = EditorDialogs().Symbol;
    WCHAR code = character;
    if (!symbol || !symbol(view, face, code)) return false;
    character = BYTE(code);
    return true;
  };
}

void InstallParagraphDialogs() {
  TEditorDialogs& dialogs = EditorDialogs();
  dialogs.Paragraph = [](TEditorView& view, TParagraphFormat& format, BYTE& alignment) {
    SetDialogColors(view);
    return FormatParagraphDialog(format, alignment, view.Palette, view.Units, view.ColorStyle,
                                 ChooseSymbolFor(view));
  };
  dialogs.Tabs = [](TEditorView& view, TParagraphFormat& format) {
    SetDialogColors(view);
    return FormatTabsDialog(format.Tabs, view.Units);
  };
  dialogs.Borders = [](TEditorView& view, TParagraphFormat& format) {
    SetDialogColors(view);
    return FormatBorderDialog(format.Borders, view.Palette, view.ColorStyle);
  };
  dialogs.Bullets = [](TEditorView& view, TParagraphFormat& format) {
    SetDialogColors(view);
    return FormatBulletDialog(format.Bullet, view.Palette, view.ColorStyle, view.Units,
                              ChooseSymbolFor(view));
  };
}

}  // namespace vxedit
