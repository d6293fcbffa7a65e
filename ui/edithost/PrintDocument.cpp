#include "ui/edithost/PrintDocument.h"

#include <array>

#include "platform/base/ByteOrder.h"
#include "platform/vcl/printers/Printers.h"
#include "platform/windows/WinUser.h"

namespace vxhosts {

namespace {

void PrintPages(HWND window, TPrinter& printer, int pages) {
  printer.BeginDoc();
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) printer.NewPage();
    std::array<BYTE, vxedit::printpage::kRecordSize> record{};
    le::Put16(record.data() + vxedit::printpage::kPageAt, WORD(page));
    SendMessageW(window, vxedit::FEM_PRINTPAGE, WPARAM(printer.Handle()), reinterpret_cast<LPARAM>(record.data()));
  }
  printer.EndDoc();
}

}  // namespace

int PrintDocument(TCustomFormatEditor& editor) {
  if (!editor.HandleAllocated()) return 0;
  const HWND window = editor.Handle();
  const int pages = int(SendMessageW(window, vxedit::FEM_PAGINATE, 0, 0));
  if (pages <= 0 || SendMessageW(window, vxedit::FEM_BEGINPRINT, 0, 0) == 0) return 0;
  TPrinter& printer = *Printer();
  int printed = pages;
  try {
    PrintPages(window, printer, pages);
  } catch (const EPrinter&) {
    if (printer.Printing()) printer.Abort();
    printed = 0;
  }
  SendMessageW(window, vxedit::FEM_ENDPRINT, 0, 0);
  return printed;
}

}  // namespace vxhosts
