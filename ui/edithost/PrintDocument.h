// Printing an editor host's document through the process's printer: a
// printer that writes a file (the PDF printer) has it chosen through the
// save dialog, then the editor paginates and draws a page at a time into
// the printer between the start and the end of the document.
#pragma once

#include "ui/edithost/CustomFormatEditor.h"

namespace vxhosts {

// The number of pages printed; 0 when there is nothing to print, no
// window, the file dialog is cancelled, or the printer refuses (the
// document is then abandoned).
int PrintDocument(TCustomFormatEditor& editor);

// The same for an editor window a host made without the control.
int PrintDocument(HWND window);

}  // namespace vxhosts
