/*
 * Runs a font form modally on a record that the caller owns. Both public functions build their
 * dialog on the stack and pass it to one shared routine, so they differ only in the form that
 * CreateForm supplies.
 */
#include "editor/dialogs/fonts/ExFontDialogW.h"

#include "controls/scheme/ColorScheme.h"
#include "editor/dialogs/fonts/SelFontDlgW.h"
#include "platform/base/TextCodec.h"

namespace vxedit {

namespace {

int RunOnRecord(TExFontDialog& dialog, TExLogFont& font, HPALETTE palette, const std::string& displayText,
                TColorStyle style) {
  UseCurrentColors(dialog);
  dialog.SetPaletteHandle(palette);
  dialog.SetColorStyle(style);
  dialog.SetDisplayText(AnsiTextCodec().Widen(displayText));
  dialog.SetExLogFont(font);
  if (!dialog.Execute()) return mrCancel;
  // Assigned only after Execute succeeds, so a cancelled run leaves the caller's record as it was.
  font = dialog.ExLogFont();
  return mrOk;
}

}  // namespace

void UseCurrentColors(TExFontDialog& dialog) {
  dialog.SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
}

std::unique_ptr<TSelFontDlg> TExFontDialogW::CreateForm() { return std::make_unique<TSelFontDlgW>(this); }

int SelectFontDialogW(TExLogFont& font, HPALETTE palette, const std::string& displayText, TColorStyle style) {
  TExFontDialogW dialog(nullptr);
  return RunOnRecord(dialog, font, palette, displayText, style);
}

int SelectFontDialog(TExLogFont& font, HPALETTE palette, const std::string& displayText, TColorStyle style) {
  TExFontDialog dialog(nullptr);
  return RunOnRecord(dialog, font, palette, displayText, style);
}

}  // namespace vxedit
