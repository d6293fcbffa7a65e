// A page setup (the first 57 bytes) and a document image (the rest) as a
// host hands them to an editor window it prints from: paginated for a small
// virtual printer, every page printed, the first and last previewed.
// Garbage margins, scales and column counts and garbage documents must
// neither crash nor hang.
#include <cstddef>
#include <cstdint>

#include "editor/protocol/ProtocolRecords.h"
#include "editor/window/EditorClasses.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/HeadlessFuzz.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "platform/print/Printing.h"
#include "platform/windows/WinUser.h"

namespace {
// The folder's entries are compiled as one file: these names stay apart.
namespace editor_print {

using namespace vxedit;

constexpr char16_t kHostClass[] = u"VxFuzzPrintingHost";
// More pages than this are not printed one by one: the run stays short.
constexpr int kMostPrintedPages = 20;

HDC gPrinter = 0;

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FEN_GETPRINTERDC) return LRESULT(gPrinter);
  if (message >= 5001 && message <= 5200) return 0;
  return EditorWndProc(hwnd, message, wParam, lParam);
}

bool Ready() {
  vxfuzz::StartHeadless();
  static const bool ready = [] {
    if (InitEditorLib() == 0) return false;
    WNDCLASSW wc;
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    gPrinter = CreateVirtualPrinterDC(PrinterPaper::Letter(72), nullptr);
    return gPrinter != 0;
  }();
  return ready;
}

void Preview(HWND window, HDC dc, int page) {
  BYTE record[previewpage::kRecordSize] = {};
  le::Put32(record + previewpage::kDcAt, DWORD(dc));
  le::Put16(record + previewpage::kPageAt, WORD(page));
  le::Put16(record + previewpage::kZoomAt, 50);
  SendMessageW(window, FEM_PREVIEWPAGE, 0, reinterpret_cast<LPARAM>(record));
}

void Print(HWND window) {
  const int pages = int(SendMessageW(window, FEM_PAGINATE, 0, 0));
  if (SendMessageW(window, FEM_BEGINPRINT, 0, 0) == 0) return;
  DOCINFOW info;
  StartDocW(gPrinter, &info);
  for (int page = 1; page <= pages && page <= kMostPrintedPages; ++page) {
    StartPage(gPrinter);
    BYTE record[printpage::kRecordSize] = {};
    le::Put16(record, WORD(page));
    SendMessageW(window, FEM_PRINTPAGE, WPARAM(gPrinter), reinterpret_cast<LPARAM>(record));
    EndPage(gPrinter);
  }
  EndDoc(gPrinter);
  SendMessageW(window, FEM_ENDPRINT, 0, 0);
  const HDC screen = GetDC(window);
  Preview(window, screen, 1);
  Preview(window, screen, pages);
  ReleaseDC(window, screen);
}

VX_FUZZ_TARGET(EditorPrint)(const uint8_t* data, size_t size) {
  if (size < kPageSetupRecSize || !Ready()) return 0;
  const HGLOBAL block = vxfuzz::BlockOf(data + kPageSetupRecSize, size - kPageSetupRecSize);
  if (block == 0) return 0;
  const HWND window =
      CreateWindowExW(0, kHostClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 160, 0, 0, 0, nullptr);
  SendMessageW(window, FEM_SETPAGESETUP, 0, reinterpret_cast<LPARAM>(data));
  SendMessageW(window, FEM_LOADFROMMEMORY, 0, LPARAM(block));
  Print(window);
  DestroyWindow(window);
  vxheadless::PumpMessages();
  GlobalFree(block);
  return 0;
}

}  // namespace editor_print
}  // namespace
