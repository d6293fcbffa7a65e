// The editor's font, symbol and format picker windows, installed in the
// editing commands' dialog hooks.
#pragma once

#include <string>

#include "editor/model/CharFormat.h"

namespace vxedit {

// The font dialogs work at 96 pixels per inch.
constexpr int kFontDialogDpi = 96;

// The Vietnamese font dialog on a copy of format, with the selected text
// as its sample; format takes the copy on OK only.
bool CharFormatDialog(TCharFormat& format, const std::u16string& sample);

// Fills the CharFormat, Symbol and TemplateFormat hooks.
void InstallFontDialogs();

}  // namespace vxedit
