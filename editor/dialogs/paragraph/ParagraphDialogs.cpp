/*
 * Connects the editor's dialog hooks to the dialogs. Each installed function has the view set its
 * dialog colours first, then runs the dialog on the caller's format and returns its answer. The
 * three dialogs that show lengths run inside InEditorUnits, so a unit chosen in one is met again
 * in the next.
 */
#include "editor/dialogs/paragraph/ParagraphDialogs.h"

#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

TChooseSymbol ChooseSymbolFor(TEditorView& view) {
  // Holds the view by reference, so the result must not outlive it; here it serves a single dialog
  // call.
  return [&view](std::string& face, BYTE& character) {
    const auto& symbol = EditorDialogs().Symbol;
    WCHAR code = character;
    if (!symbol || !symbol(view, face, code)) return false;
    // A bullet keeps one byte, so only the low eight bits of the chosen code remain.
    character = BYTE(code);
    return true;
  };
}

void InstallParagraphDialogs() {
  TEditorDialogs& dialogs = EditorDialogs();
  dialogs.Paragraph = [](TEditorView& view, TParagraphFormat& format, BYTE& alignment) {
    view.SetDialogColors();
    return InEditorUnits(view, [&](BYTE& units) {
      return FormatParagraphDialog(format, alignment, PaletteOf(view), units, view.State().ColorStyle(),
                                   ChooseSymbolFor(view));
    });
  };
  dialogs.Tabs = [](TEditorView& view, TParagraphFormat& format) {
    view.SetDialogColors();
    return InEditorUnits(view, [&](BYTE& units) { return FormatTabsDialog(format.Tabs, units); });
  };
  dialogs.Borders = [](TEditorView& view, TParagraphFormat& format) {
    view.SetDialogColors();
    return FormatBorderDialog(format.Borders, PaletteOf(view), view.State().ColorStyle());
  };
  dialogs.Bullets = [](TEditorView& view, TParagraphFormat& format) {
    view.SetDialogColors();
    return InEditorUnits(view, [&](BYTE& units) {
      return FormatBulletDialog(format.Bullet, PaletteOf(view), view.State().ColorStyle(), units,
                                ChooseSymbolFor(view));
    });
  };
}

}  // namespace vxedit
