/*
 * Connects the editing commands' dialog hooks to the font, symbol and picker dialogs, converting
 * between document formats and font records on the way.
 */
#include "editor/dialogs/fonts/FontDialogs.h"

#include "editor/dialogs/fonts/ExFontDialogW.h"
#include "editor/dialogs/pickers/FormatPickers.h"
#include "editor/dialogs/symbols/SymbolDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

bool CharFormatDialog(TCharFormat& format, const std::u16string& sample) {
  TExFontDialogW dialog(nullptr);
  UseCurrentColors(dialog);
  TExLogFont font = DefaultExLogFont();
  CharFormatToLogFont(format, font, kFontDialogDpi);
  dialog.SetExLogFont(font);
  dialog.SetDisplayText(sample);
  if (!dialog.Execute()) return false;
  format = LogFontToCharFormat(dialog.ExLogFont(), kFontDialogDpi);
  return true;
}

void InstallFontDialogs() {
  TEditorDialogs& dialogs = EditorDialogs();
  dialogs.CharFormat = [](TEditorView&, TCharFormat& format, const std::u16string& sample) {
    return CharFormatDialog(format, sample);
  };
  dialogs.Symbol = [](TEditorView&, std::string& face, WCHAR& code) {
    // Keeps the low byte only, so 0xF0B7 opens the dialog on 0xB7; code itself is written after
    // OK.
    BYTE chosen = BYTE(code);
    if (SelectSymbolDialog(face, chosen) != mrOk) return false;
    code = chosen;
    return true;
  };
  dialogs.TemplateFormat = [](TEditorView& view, bool paragraphs) {
    if (!paragraphs) {
      // A scratch format: what the picker leaves here is dropped and the hook returns just its
      // result.
      TCharFormat format;
      return FastFontDialog(view.State().Document.Fonts, format, u"");
    }
    TParagraphFormat format;
    // A view that is no TFormatEditor has no layout width to give, so the preview constant stands
    // in.
    const auto editor = dynamic_cast<TFormatEditor*>(&view);
    return FastParaDialog(view.State().Document.Paragraphs, format,
                          editor != nullptr ? editor->LayoutWidth() : kPreviewTextWidth);
  };
}

}  // namespace vxedit
