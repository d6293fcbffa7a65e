// Pagination and printing of a 100-page document (US Letter, one column,
// the editor's default font): FEM_PAGINATE (a print layout and a screen
// layout), one page printed into the 600-dpi virtual printer against
// clearing that page alone, the whole document written to a PDF file at
// 300 dpi, and a preview page at 50 and 100 % zoom. Then a 58-page document
// printed to PDF as a host prints it (pagination, the pages, the end of
// printing) against cairo drawing the same text straight into a PDF of its
// own: both files must hold the same pages and words; the sizes of both
// files are printed beside the times.
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/PeerComparison.h"

#include "bench/editor/EditorBenchText.h"
#include "editor/protocol/ProtocolRecords.h"
#include "editor/window/EditorClasses.h"
#include "platform/base/ByteOrder.h"
#include "platform/headless/Headless.h"
#include "platform/print/Printing.h"
#include "platform/windows/WinUser.h"

namespace {

using namespace vxedit;

constexpr std::size_t kChars = 100 * 4600;  // about 100 pages
constexpr char16_t kHostClass[] = u"VxBenchPrintingEditor";

HDC gPrinter = 0;

// The editor's own notifications reach this host first; it answers the
// printer and passes everything else on.
LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FEN_GETPRINTERDC) return LRESULT(gPrinter);
  if (message >= 5001 && message <= 5200) return 0;
  return EditorWndProc(hwnd, message, wParam, lParam);
}

HWND Document() {
  static HWND hwnd = [] {
    vxheadless::Install();
    InitEditorLib();
    WNDCLASSW wc;
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    gPrinter = CreateVirtualPrinterDC(PrinterPaper::Letter(600), nullptr);
    const HWND window =
        CreateWindowExW(0, kHostClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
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
  StartDocW(gPrinter, &info);
  int page = 0;
  for (auto _ : state) {
    StartPage(gPrinter);
    PrintPage(hwnd, gPrinter, 1 + page++ % pages);
    EndPage(gPrinter);
  }
  EndDoc(gPrinter);
  SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
}
BENCHMARK(PrintOnePage)->Name("ours:print_page_600dpi")->Unit(benchmark::kMillisecond);

// Clearing the page a 600-dpi Letter printer draws on: the least a page costs.
void ClearPage(benchmark::State& state) {
  std::vector<std::uint32_t> page(std::size_t(5100) * 6600);
  for (auto _ : state) {
    std::fill(page.begin(), page.end(), 0x00FFFFFFu);
    benchmark::DoNotOptimize(page.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearPage)->Name("limit:memset:print_page_600dpi")->Unit(benchmark::kMillisecond);

// The document printed to `file` as a host prints it; the page count.
int PrintToPdf(HWND hwnd, HDC pdf, const std::u16string& file) {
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
  return pages;
}

void WritePdf(benchmark::State& state) {
  const HWND hwnd = Document();
  const HDC pdf = CreatePdfPrinterDC(PrinterPaper::Letter(300));
  const std::u16string file = (std::filesystem::temp_directory_path() / "vx-bench-print.pdf").u16string();
  const HDC screenPrinter = gPrinter;
  gPrinter = pdf;
  for (auto _ : state) {
    state.counters["pages"] = PrintToPdf(hwnd, pdf, file);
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
  SendMessageW(hwnd, FEM_PAGINATE, 0, 0);
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 816 * zoom / 100, 1056 * zoom / 100);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  BYTE record[previewpage::kRecordSize] = {};
  le::Put32(record + previewpage::kDcAt, DWORD(dc));
  le::Put16(record + previewpage::kPageAt, 2);
  le::Put16(record + previewpage::kZoomAt, WORD(zoom));
  for (auto _ : state) SendMessageW(hwnd, FEM_PREVIEWPAGE, 0, reinterpret_cast<LPARAM>(record));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(0, screen);
}
BENCHMARK(Preview)->Name("preview_page")->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

constexpr std::size_t kComparedChars = 58 * 3960;  // 58 pages
constexpr int kPdfDpi = 300;

// The document of the comparison, in a window of its own.
HWND ComparedDocument() {
  static HWND hwnd = [] {
    Document();
    const HWND window =
        CreateWindowExW(0, kHostClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
    std::mt19937 random(58);
    const std::u16string text = BenchParagraphs(kComparedChars, random);
    std::vector<BYTE> attributes(text.size() + 2, 0);
    const TAppendTextRec append{text.c_str(), attributes.data(), nullptr};
    SendMessageW(window, FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
    return window;
  }();
  return hwnd;
}

// The text of a PDF file as a reader finds it, pages apart by form feeds.
std::string TextOf(const std::filesystem::path& pdf) {
  std::string text;
  FILE* pipe = ::popen(("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

// Pages of lines of words, as a PDF's text gives them.
using TPagesOfLines = std::vector<std::vector<std::string>>;

TPagesOfLines PagesOfLines(const std::string& text) {
  TPagesOfLines pages(1);
  std::string line;
  for (const char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      if (!line.empty()) pages.back().push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The lines drawn as cairo draws text when asked directly: the editor's
// face and size from fontconfig, a line at a time down US Letter pages.
void CairoPdf(const TPagesOfLines& pages, const std::string& file) {
  cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 612, 792);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Times New Roman", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (const std::vector<std::string>& page : pages) {
    double y = 72 + 12;
    for (const std::string& line : page) {
      cairo_move_to(cr, 90, y);
      cairo_show_text(cr, line.c_str());
      y += 13.8;
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

std::string Words(const std::string& text) {
  std::istringstream in(text);
  std::string words, word;
  while (in >> word) words += word + ' ';
  return words;
}

const bool kPdfVsCairo = peercompare::Register("cairo", "pdf_58_pages", [] {
  static const HDC pdf = CreatePdfPrinterDC(PrinterPaper::Letter(kPdfDpi));
  static const std::filesystem::path folder = std::filesystem::temp_directory_path();
  static const std::filesystem::path ours = folder / "vx-bench-print-ours.pdf";
  static const std::filesystem::path peer = folder / "vx-bench-print-cairo.pdf";
  const HWND hwnd = ComparedDocument();
  gPrinter = pdf;
  const int printed = PrintToPdf(hwnd, pdf, ours.u16string());
  static const TPagesOfLines pages = PagesOfLines(TextOf(ours));
  CairoPdf(pages, peer.string());
  peercompare::TComparison comparison;
  const std::string oursText = TextOf(ours);
  const std::string peerText = TextOf(peer);
  const TPagesOfLines peerPages = PagesOfLines(peerText);
  if (printed != int(pages.size()) || peerPages.size() != pages.size()) {
    comparison.Mismatch = "pages: ours " + std::to_string(printed) + ", read back " +
                          std::to_string(pages.size()) + ", cairo's " + std::to_string(peerPages.size());
  } else if (Words(oursText) != Words(peerText) || Words(oursText).empty()) {
    comparison.Mismatch = "the words of the two files differ";
  }
  std::printf("pdf_58_pages: %d pages, ours %ju bytes, cairo's %ju bytes\n", printed,
              std::uintmax_t(std::filesystem::file_size(ours)),
              std::uintmax_t(std::filesystem::file_size(peer)));
  comparison.Ours = [hwnd] { PrintToPdf(hwnd, pdf, ours.u16string()); };
  comparison.Peer = [] { CairoPdf(pages, peer.string()); };
  return comparison;
});

}  // namespace
