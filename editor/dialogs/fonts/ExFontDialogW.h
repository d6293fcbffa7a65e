// The editor's font dialog component and the two plain functions that run
// the font forms on a caller's record: the Vietnamese form, and the 8-bit
// one that the Replace window uses.
#pragma once

#include <string>

#include "ui/fontdlg/ExFontDialog.h"

namespace vxedit {

class TExFontDialogW final : public TExFontDialog {
 public:
  using TExFontDialog::TExFontDialog;

 protected:
  std::unique_ptr<TSelFontDlg> CreateForm() override;
};

// The editor's current palette and scheme colours for the dialog.
void UseCurrentColors(TExFontDialog& dialog);

// Each runs its form with the default options in the current colours and
// writes font back only on OK; the modal result (1 for OK).
int SelectFontDialogW(TExLogFont& font, HPALETTE palette, const std::string& displayText, TColorStyle style);
int SelectFontDialog(TExLogFont& font, HPALETTE palette, const std::string& displayText, TColorStyle style);

}  // namespace vxedit
