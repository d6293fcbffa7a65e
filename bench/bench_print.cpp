// Pagination and printing of a 100-page document (US Letter, one column,
// the editor's default font): FEM_PAGINATE (a print layout and a screen
// layout), one page printed into the 600-dpi virtual printer against
// clearing that page alone, the whole document written to a PDF file at
// 300 dpi, and a preview page at 50 and 100 % zoom.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#include "bench/EditorBenchText.h"
#include "editor/protocol/ProtocolRecords.h"
#include "editor/window/EditorClasses.h"
#include "platform/base/ByteOrder.h"
#include "platform/headless/Headless.h"
#include "platform/print/Printing.h"
#include "platform/windows/WinUser.h"

namespace {

using namespace vxedit;

// 460,000 UTF-16 units. The page count is only an estimate from this; the "pages" counters report
// what FEM_PAGINATE really returned.
constexpr std::size_t kChars = 100 * 4600;  // about 100 pages
constexpr char16_t kHostClass[] = u"VxBenchPrintingEditor";

// The DC that HostProc hands to the editor. Document sets it to the 600-dpi printer before it
// creates the window, and WritePdf swaps in its own DC while it runs.
HDC gPrinter = 0;

// The editor's own notifications reach this host first; it answers the
// printer and passes everything else on.
LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FEN_GETPRINTERDC) return LRESULT(gPrinter);
  // Answered here, so nothing from 5001 to 5200 reaches EditorWndProc. The printer test has to
  // stay above this one, or a printer request inside that range would get 0.
  if (message >= 5001 && message <= 5200) return 0;
  return EditorWndProc(hwnd, message, wParam, lParam);
}

// The window is built by the first call and shared by every benchmark after it, so layout state
// left by one is what the next one finds.
HWND Document() {
  static HWND hwnd = [] {
    vxheadless::Install();
    InitEditorLib();
    WNDCLASSW wc;
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    gPrinter = CreateVirtualPrinterDC(PrinterPaper::Letter(600), nullptr);
    const HWND window = CreateWindowExW(0, kHostClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
    // A fixed seed gives the same text, and so the same page breaks, on every run.
    std::mt19937 random(11);
    const std::u16string text = BenchParagraphs(kChars, random);
    std::vector<BYTE> attributes(text.size() + 2, 0);
    const TAppendTextRec append{text.c_str(), attributes.data(), nullptr};
    SendMessageW(window, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
    return window;
  }();
  return hwnd;
}

void PrintPage(HWND hwnd, HDC printer, int page) {
  BYTE record[printpage::kRecordSize] = {};
  // The page number, counted from 1, goes little-endian into the first two bytes; the rest of the
  // record stays zero. The DC travels in wParam.
  le::Put16(record, WORD(page));
  SendMessageW(hwnd, FEM_PRINTPAGE, WPARAM(printer), reinterpret_cast<LPARAM>(record));
}

void Paginate(benchmark::State& state) {
  const HWND hwnd = Document();
  LRESULT pages = 0;
  for (auto _ : state) pages = SendMessageW(hwnd, FEM_PAGINATE, 0, 0);
  state.counters["pages"] = double(pages);
}
BENCHMARK(Paginate)->Name("paginate_100_pages")->Unit(benchmark::kMillisecond);

void PrintOnePage(benchmark::State& state) {
  const HWND hwnd = Document();
  const int pages = int(SendMessageW(hwnd, FEM_PAGINATE, 0, 0));
  SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0);
  DOCINFOW info;
  // One print job spans the whole loop, so opening and closing it is not part of the time per
  // page.
  StartDocW(gPrinter, &info);
  int page = 0;
  for (auto _ : state) {
    StartPage(gPrinter);
    // Cycles through the document: with 100 pages, counts 0, 99 and 100 print pages 1, 100 and 1
    // again. The remainder needs at least one page.
    PrintPage(hwnd, gPrinter, 1 + page++ % pages);
    EndPage(gPrinter);
  }
  EndDoc(gPrinter);
  SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
}
BENCHMARK(PrintOnePage)->Name("ours:print_page_600dpi")->Unit(benchmark::kMillisecond);

// Clearing the page a 600-dpi Letter printer draws on: the least a page costs.
void ClearPage(benchmark::State& state) {
  // 8.5 x 600 by 11 x 600 pixels of 4 bytes, about 135 MB. The vector's own zero fill has already
  // touched the memory before timing starts.
  std::vector<std::uint32_t> page(std::size_t(5100) * 6600);
  for (auto _ : state) {
    std::fill(page.begin(), page.end(), 0x00FFFFFFu);
    benchmark::DoNotOptimize(page.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearPage)->Name("limit:memset:print_page_600dpi")->Unit(benchmark::kMillisecond);

void WritePdf(benchmark::State& state) {
  const HWND hwnd = Document();
  const HDC pdf = CreatePdfPrinterDC(PrinterPaper::Letter(300));
  const std::u16string file = (std::filesystem::temp_directory_path() / "vx-bench-print.pdf").u16string();
  const HDC screenPrinter = gPrinter;
  // While the PDF is written, the editor's printer requests must get the DC the pages go to. The
  // old handle goes back before this DC is deleted, so later benchmarks never receive a dead one.
  gPrinter = pdf;
  for (auto _ : state) {
    // Paginating is inside the loop, so the time covers layout as well as writing.
    const int pages = int(SendMessageW(hwnd, FEM_PAGINATE, 0, 0));
    SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0);
    DOCINFOW info;
    info.lpszOutput = file.c_str();
    StartDocW(pdf, &info);
    for (int page = 1; page <= pages; ++page) {
      StartPage(pdf);
      PrintPage(hwnd, pdf, page);
      EndPage(pdf);
    }
    EndDoc(pdf);
    SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
    state.counters["pages"] = pages;
  }
  state.counters["bytes"] = double(std::filesystem::file_size(file));
  std::filesystem::remove(file);
  gPrinter = screenPrinter;
  DeleteDC(pdf);
}
BENCHMARK(WritePdf)->Name("pdf_100_pages_300dpi")->Unit(benchmark::kMillisecond)->Iterations(1);

void Preview(benchmark::State& state) {
  const HWND hwnd = Document();
  const int zoom = int(state.range(0));
  // The previous layout may have been made for another printer, as in WritePdf, so the pages are
  // laid out again before timing.
  SendMessageW(hwnd, FEM_PAGINATE, 0, 0);
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  // Letter at 96 dpi is 816 x 1056; a zoom of 50 gives 408 x 528. Multiplying first keeps the
  // integer division exact here.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 816 * zoom / 100, 1056 * zoom / 100);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  BYTE record[previewpage::kRecordSize] = {};
  le::Put32(record + previewpage::kDcAt, DWORD(dc));
  le::Put16(record + previewpage::kPageAt, 2);
  le::Put16(record + previewpage::kZoomAt, WORD(zoom));
  for (auto _ : state) SendMessageW(hwnd, FEM_PREVIEWPAGE, 0, reinterpret_cast<LPARAM>(record));
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(0, screen);
}
BENCHMARK(Preview)->Name("preview_page")->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
