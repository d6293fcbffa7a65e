/*
 * Runs a print job in a fixed order: choose the output file, let the editor paginate, begin, draw
 * the pages, end. Once the editor accepts FEM_BEGINPRINT, FEM_ENDPRINT follows even when the
 * printer throws EPrinter; the job is then aborted and the result is 0.
 */
#include "ui/edithost/PrintDocument.h"

#include <array>

#include "platform/base/ByteOrder.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/dialogs/OpenSaveDialogs.h"
#include "platform/vcl/printers/Printers.h"
#include "platform/windows/WinUser.h"

namespace vxhosts {

namespace {

void PrintPages(HWND window, TPrinter& printer, int pages) {
  printer.BeginDoc();
  for (int page = 1; page <= pages; ++page) {
    // BeginDoc already opens the first page, so three pages need only two NewPage calls.
    if (page > 1) printer.NewPage();
    std::array<BYTE, vxedit::printpage::kRecordSize> record{};
    le::Put16(record.data() + vxedit::printpage::kPageAt, WORD(page));
    SendMessageW(window, vxedit::FEM_PRINTPAGE, WPARAM(printer.Handle()),
                 reinterpret_cast<LPARAM>(record.data()));
  }
  printer.EndDoc();
}

// The file a printer that writes files prints into, asked for through the
// save dialog (starting from the last one); false when it is cancelled.
bool ChooseOutputFile(TPrinter& printer) {
  if (!PrinterWritesFile(printer.Handle())) return true;
  TSaveDialog dialog(nullptr);
  dialog.Title = "Print";
  dialog.Filter = "PDF files (*.pdf)|*.pdf|All files|*.*";
  dialog.DefaultExt = "pdf";
  dialog.FileName = Utf16ToUtf8(printer.FileName);
  dialog.Options = {ofOverwritePrompt};
  if (!dialog.Execute()) return false;
  printer.FileName = Utf8ToUtf16(dialog.FileName);
  return true;
}

}  // namespace

int PrintDocument(TCustomFormatEditor& editor) {
  return editor.HandleAllocated() ? PrintDocument(editor.Handle()) : 0;
}

int PrintDocument(HWND window) {
  if (!window) return 0;
  TPrinter& printer = *Printer();
  if (!ChooseOutputFile(printer)) return 0;
  const int pages = int(SendMessageW(window, vxedit::FEM_PAGINATE, 0, 0));
  // The test for pages comes first, so an empty document never sends FEM_BEGINPRINT and needs no
  // FEM_ENDPRINT.
  if (pages <= 0 || SendMessageW(window, vxedit::FEM_BEGINPRINT, 0, 0) == 0) return 0;
  int printed = pages;
  try {
    PrintPages(window, printer, pages);
  } catch (const EPrinter&) {
    // The exception may come from BeginDoc itself, before a document is under way, so Abort is
    // called only when there is one.
    if (printer.Printing()) printer.Abort();
    printed = 0;
  }
  SendMessageW(window, vxedit::FEM_ENDPRINT, 0, 0);
  return printed;
}

}  // namespace vxhosts
