/*
 * Exercises the printer DCs through their public functions: capabilities, paper checks, the order
 * of job calls and what reaches the output. Tests of the virtual printer catch finished pages in a
 * callback and look at their numbers and pixels. Tests of the PDF printer share a fixture that
 * prints to a temporary file, then search the file's bytes or check that it is absent. The last
 * test draws the same sample page on both printers and compares a rendering of the PDF with the
 * virtual printer's pixels.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileBytes.h"
#include "platform/imaging/ArgbDrawing.h"
#include "platform/print/Printing.h"
#include "platform/text/Text.h"
#include "testsupport/platform/PdfTools.h"

namespace {

struct CapsCase {
  PrinterPaper paper;
  int index;
  int expected;
};

// The full sheet at 300 dpi is 2550 x 3300. The printable area ends at 75 + 2400 = 2475 and 60 +
// 3100 = 3160, so it fits, and the offsets differ so that swapping x and y would show.
PrinterPaper WithMargins() {
  PrinterPaper paper = PrinterPaper::Letter(300);
  paper.offset = POINT{75, 60};
  paper.printable = SIZE{2400, 3100};
  return paper;
}

// At 600 dpi Letter is 600 * 17 / 2 = 5100 by 6600 pixels, and its width of 215.9 mm is reported
// as 215. The margin rows tell the printable area (2400) from the whole sheet (2550). The
// LOGPIXELS rows check the resolution kept on the DC, as the device does not answer those indexes
// itself.
TEST(PrinterDC, AnswersItsOwnResolutionAndPage) {
  const PrinterPaper letter = PrinterPaper::Letter(600);
  const CapsCase cases[] = {
      {letter, LOGPIXELSX, 600},
      {letter, LOGPIXELSY, 600},
      {letter, HORZRES, 5100},
      {letter, VERTRES, 6600},
      {letter, PHYSICALWIDTH, 5100},
      {letter, PHYSICALHEIGHT, 6600},
      {letter, PHYSICALOFFSETX, 0},
      {letter, TECHNOLOGY, DT_RASPRINTER},
      {letter, HORZSIZE, 215},
      {WithMargins(), LOGPIXELSY, 300},
      {WithMargins(), HORZRES, 2400},
      {WithMargins(), VERTRES, 3100},
      {WithMargins(), PHYSICALWIDTH, 2550},
      {WithMargins(), PHYSICALOFFSETX, 75},
      {WithMargins(), PHYSICALOFFSETY, 60},
  };
  for (const CapsCase& c : cases) {
    // No page is printed here, so the printer needs no sink.
    const HDC dc = CreateVirtualPrinterDC(c.paper, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, c.index), c.expected) << "index " << c.index;
    DeleteDC(dc);
  }
}

TEST(PrinterDC, RefusesPaperThatCannotBeAPage) {
  PrinterPaper outside = WithMargins();
  // 75 + 2500 = 2575, past the sheet's 2550.
  outside.printable.cx = 2500;  // beyond the sheet from its offset
  PrinterPaper noDpi = PrinterPaper::Letter(600);
  noDpi.dpiY = 0;
  // The default paper has an empty printable area, and Letter at 20000 dpi goes far over the limit
  // of 400 million pixels.
  for (const PrinterPaper& paper : {outside, noDpi, PrinterPaper{}, PrinterPaper::Letter(20000)}) {
    EXPECT_EQ(CreateVirtualPrinterDC(paper, nullptr), 0);
    EXPECT_EQ(CreatePdfPrinterDC(paper), 0);
  }
}

// A small sheet that records its pages.
struct RecordingPrinter {
  RecordingPrinter() {
    PrinterPaper paper;
    paper.dpiX = paper.dpiY = 100;
    paper.physical = paper.printable = SIZE{40, 30};
    // The callback holds this object's address, so a RecordingPrinter must stay where it was built
    // while its DC lives.
    dc = CreateVirtualPrinterDC(paper, [this](int page, const Surface& pixels) {
      numbers.push_back(page);
      // A copy, because the printer clears and reuses its surface for the next page.
      pages.push_back(pixels);
    });
  }
  ~RecordingPrinter() { DeleteDC(dc); }
  HDC dc;
  std::vector<int> numbers;
  std::vector<Surface> pages;
};

TEST(PrinterDC, EachPageStartsWhiteAndGoesOutAtItsEnd) {
  RecordingPrinter printer;
  DOCINFOW info;
  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  // Right and bottom are excluded: the box covers columns 10 to 19 and rows 5 to 14. In row 10,
  // column 15 is therefore black and column 25 still white.
  const RECT box{10, 5, 20, 15};
  FillRect(printer.dc, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
  ASSERT_GT(EndPage(printer.dc), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  ASSERT_GT(EndPage(printer.dc), 0);
  ASSERT_GT(EndDoc(printer.dc), 0);

  // Checked with ASSERT so that the indexing of pages below cannot run past the end.
  ASSERT_EQ(printer.numbers, (std::vector<int>{1, 2}));
  const Surface& first = printer.pages[0];
  ASSERT_EQ(first.width, 40);
  EXPECT_EQ(first.Row(10)[15], 0x000000u);
  EXPECT_EQ(first.Row(10)[25], 0xFFFFFFu);
  // The first page was black at this spot, so white here shows that StartPage cleared the surface.
  EXPECT_EQ(printer.pages[1].Row(10)[15], 0xFFFFFFu);
}

TEST(PrinterDC, RefusesCallsOutOfOrder) {
  RecordingPrinter printer;
  DOCINFOW info;
  EXPECT_EQ(StartPage(printer.dc), SP_ERROR);
  EXPECT_EQ(EndPage(printer.dc), SP_ERROR);
  EXPECT_EQ(EndDoc(printer.dc), SP_ERROR);
  // Refused without opening anything, which is why the next StartDocW succeeds.
  EXPECT_EQ(StartDocW(printer.dc, nullptr), SP_ERROR);
  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  EXPECT_EQ(StartDocW(printer.dc, &info), SP_ERROR);
  EXPECT_EQ(EndPage(printer.dc), SP_ERROR);
  ASSERT_GT(StartPage(printer.dc), 0);
  // The refused call leaves the open page as it was, for EndDoc to send out.
  EXPECT_EQ(StartPage(printer.dc), SP_ERROR);
  // A page still open at the end goes out with the document.
  EXPECT_GT(EndDoc(printer.dc), 0);
  EXPECT_EQ(printer.numbers.size(), 1u);

  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  EXPECT_GT(AbortDoc(printer.dc), 0);
  // Still the one page of the first document: an aborted page never reaches the callback.
  EXPECT_EQ(printer.numbers.size(), 1u);
  // The first abort left the printer idle, so there is no document to abort.
  EXPECT_EQ(AbortDoc(printer.dc), SP_ERROR);
}

TEST(PrinterDC, OtherDCsAreNoPrinters) {
  const HDC memory = CreateCompatibleDC(0);
  DOCINFOW info;
  PrinterPaper paper;
  EXPECT_EQ(StartDocW(memory, &info), SP_ERROR);
  EXPECT_EQ(StartPage(memory), SP_ERROR);
  EXPECT_FALSE(GetPrinterPaper(memory, paper));
  EXPECT_EQ(GetDeviceCaps(memory, PHYSICALWIDTH), 0);
  EXPECT_FALSE(PrinterWritesFile(memory));
  DeleteDC(memory);
}

TEST(PrinterDC, OnlyThePdfPrinterWritesAFile) {
  // The answer depends on the kind of output alone, so no document has to be started.
  const HDC pdf = CreatePdfPrinterDC(PrinterPaper::Letter(72));
  const HDC virtualPrinter = CreateVirtualPrinterDC(PrinterPaper::Letter(72), nullptr);
  EXPECT_TRUE(PrinterWritesFile(pdf));
  EXPECT_FALSE(PrinterWritesFile(virtualPrinter));
  DeleteDC(pdf);
  DeleteDC(virtualPrinter);
}

TEST(PrinterDC, DeletingItInTheMiddleOfADocumentFreesTheJob) {
  RecordingPrinter printer;
  DOCINFOW info;
  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  EXPECT_TRUE(DeleteDC(printer.dc));
  // Keeps the destructor from deleting the same handle again.
  printer.dc = 0;
  EXPECT_TRUE(printer.numbers.empty());
}

// Text on a printer DC comes from the same face as anywhere else, at the
// pixel size the caller asks for.
TEST(PrinterDC, MeasuresTextLikeAMemoryDC) {
  const HDC printer = CreateVirtualPrinterDC(PrinterPaper::Letter(600), nullptr);
  const HDC memory = CreateCompatibleDC(0);
  // A negative height asks for the character height in device units, so 600 dpi must not change
  // the size.
  const HFONT font =
      CreateFontW(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"VX Test Fixed");
  SIZE onPrinter{}, onMemory{};
  SelectObject(printer, font);
  SelectObject(memory, font);
  GetTextExtentPoint32W(printer, u"Printed", 7, &onPrinter);
  GetTextExtentPoint32W(memory, u"Printed", 7, &onMemory);
  // Rules out both extents being zero, which would satisfy the comparisons below.
  EXPECT_GT(onPrinter.cx, 0);
  EXPECT_EQ(onPrinter.cx, onMemory.cx);
  EXPECT_EQ(onPrinter.cy, onMemory.cy);
  DeleteDC(printer);
  DeleteDC(memory);
  // Deleted after both DCs, since a font must not be deleted while it is selected in one.
  DeleteObject(font);
}

// Letter at 72 dpi makes one pixel one PDF point, a page of 612 x 792. The tests in a process
// share one file name, so TearDown removes the file between them.
class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = CreatePdfPrinterDC(PrinterPaper::Letter(72));
    // The process id keeps test runs going on at the same time from writing the same file.
    file = std::filesystem::temp_directory_path() / ("vx-pdf-printer-" + std::to_string(::getpid()) + ".pdf");
  }
  void TearDown() override {
    // The DC goes first, so that no document is still open on the file when it is removed.
    // Removing a file that was never made is no error.
    DeleteDC(dc);
    std::filesystem::remove(file);
  }
  int StartTo(const std::u16string& output) {
    DOCINFOW info;
    // An empty string becomes a null lpszOutput, a document that names no file. The pointer is
    // needed only during the call, because StartDocument converts the name to its own UTF-8
    // string.
    info.lpszOutput = output.empty() ? nullptr : output.c_str();
    return StartDocW(dc, &info);
  }
  std::u16string FileName() const { return file.u16string(); }

  HDC dc = 0;
  std::filesystem::path file;
};

TEST_F(PdfPrinter, WritesOnePdfPagePerPrintedPage) {
  ASSERT_GT(StartTo(FileName()), 0);
  for (int page = 0; page < 3; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  // A file that cannot be read gives an empty vector, so the checks below fail instead of the test
  // crashing.
  const std::vector<BYTE> bytes = ReadFileBytes(file.string(), 1 << 20).value_or(std::vector<BYTE>{});
  const std::string text(bytes.begin(), bytes.end());
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("%PDF", 0), 0u);
  EXPECT_NE(text.find("/Count 3"), std::string::npos);
  EXPECT_NE(text.find("612 792"), std::string::npos);  // Letter in points
}

// Code that asks what is visible before it draws sees the PDF printer's
// page, and its own clip regions on it, as on any printer.
TEST_F(PdfPrinter, ItsPageIsVisibleAsItsClipMakesIt) {
  RECT box{};
  // No document is open yet: the visible area comes from the clip set when the DC was created.
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 612);
  EXPECT_EQ(box.bottom, 792);
  const RECT inside{10, 10, 20, 20};
  EXPECT_TRUE(RectVisible(dc, &inside));
  // Leaves 100 to 200 both ways, so the box at 10 to 20 falls outside while the clip is still one
  // rectangle.
  IntersectClipRect(dc, 100, 100, 200, 200);
  EXPECT_FALSE(RectVisible(dc, &inside));
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 100);
}

TEST_F(PdfPrinter, NeedsAFileItCanWrite) {
  EXPECT_EQ(StartTo(u""), SP_ERROR);
  EXPECT_EQ(StartTo(u"/nonexistent-folder/out.pdf"), SP_ERROR);
  // A failed start leaves the printer idle, so there is no document to take a page.
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/out.pdf"));
}

TEST_F(PdfPrinter, AnAbortedDocumentLeavesNoFile) {
  ASSERT_GT(StartTo(FileName()), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(AbortDoc(dc), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// One page of everything a document draws: text in two languages, a box,
// an ellipse, a line, a polygon and a picture stretched from 4 x 2 pixels.
void DrawSamplePage(HDC dc) {
  // Coordinates are for Letter at 100 dpi, 850 x 1100 pixels; the shapes reach to x 760 and y 860.
  const HFONT font = CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans");
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const std::u16string english = u"Printed words";
  const std::u16string vietnamese = u"Tiếng Việt có dấu";
  TextOutW(dc, 60, 60, english.c_str(), int(english.size()));
  TextOutW(dc, 60, 130, vietnamese.c_str(), int(vietnamese.size()));
  // The radical sign of the symbol face, by its code there.
  const HFONT symbol = CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, u"Symbol");
  SelectObject(dc, symbol);
  TextOutA(dc, 600, 60, "\xD6", 1);
  // Selected back first, since the symbol font must not be deleted while the DC uses it.
  SelectObject(dc, font);
  DeleteObject(symbol);
  const HPEN pen = CreatePen(PS_SOLID, 4, RGB(0, 0, 160));
  const HBRUSH brush = CreateSolidBrush(RGB(200, 40, 40));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, 60, 220, 260, 360);
  Ellipse(dc, 320, 220, 560, 360);
  MoveToEx(dc, 60, 420, nullptr);
  LineTo(dc, 700, 420);
  const POINT triangle[3] = {{600, 220}, {760, 360}, {600, 360}};
  Polygon(dc, triangle, 3);
  // A header alone is enough, as 32-bit pixels need no colour table. The negative height puts the
  // first row at the top.
  struct {
    BITMAPINFOHEADER header;
  } info{{.biSize = sizeof(BITMAPINFOHEADER), .biWidth = 4, .biHeight = -2, .biPlanes = 1, .biBitCount = 32}};
  // A checkerboard: stretched to 400 x 200, each pixel becomes a 100 x 100 square.
  const std::uint32_t pixels[8] = {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF,
                                   0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000};
  StretchDIBits(dc, 60, 480, 400, 200, 0, 0, 4, 2, pixels, reinterpret_cast<const BITMAPINFO*>(&info),
                DIB_RGB_COLORS, SRCCOPY);
  // A dotted line and a box filled with a pattern of stripes.
  const HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc, dotted);
  MoveToEx(dc, 60, 450, nullptr);
  LineTo(dc, 700, 450);
  SelectObject(dc, pen);
  DeleteObject(dotted);
  std::uint32_t stripes[8 * 8];
  // Columns 0 to 3 of each row are black and 4 to 7 white, giving vertical stripes four pixels
  // wide.
  for (int i = 0; i < 64; ++i) stripes[i] = (i % 8) < 4 ? 0x000000 : 0xFFFFFF;
  const HBITMAP tile = CreateBitmap(8, 8, 1, 32, stripes);
  const HBRUSH striped = CreatePatternBrush(tile);
  const RECT stripedBox{60, 760, 460, 860};
  FillRect(dc, &stripedBox, striped);
  // FillRect took the brush as an argument and it was never selected, so it can go at once.
  DeleteObject(striped);
  DeleteObject(tile);
  // A picture with alpha over a box: its transparent pixel shows the box.
  Rectangle(dc, 500, 480, 760, 740);
  const std::unique_ptr<TArgbBitmap> sprite = TArgbBitmap::Create(2, 2);
  // As alpha, red, green, blue: opaque black, fully transparent, opaque yellow, opaque black. The
  // transparent pixel gives the picture an alpha channel to keep, which the PDF test looks for as
  // /SMask.
  sprite->Row(0)[0] = 0xFF000000;
  sprite->Row(0)[1] = 0x00000000;
  sprite->Row(1)[0] = 0xFFFFFF00;
  sprite->Row(1)[1] = 0xFF000000;
  DrawArgbBitmap(dc, *sprite, PlacementInRect(540, 520, 180, 180, RECT{0, 0, 2, 2}), std::nullopt);
  // The DC's earlier objects go back in before the ones made here are deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldFont);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(font);
}

TEST_F(PdfPrinter, DrawsTextAsTextAndShapesAsTheVirtualPrinterDoes) {
  if (!PdfToolsInstalled()) GTEST_SKIP() << "poppler-utils are not installed";
  constexpr int kDpi = 100;
  PrinterPaper paper = PrinterPaper::Letter(kDpi);
  // Filled by the callback with a copy, as the printer empties its own surface when the document
  // ends.
  Surface expected;
  const HDC virtualPrinter =
      CreateVirtualPrinterDC(paper, [&](int, const Surface& page) { expected = page; });
  DOCINFOW info;
  ASSERT_GT(StartDocW(virtualPrinter, &info), 0);
  StartPage(virtualPrinter);
  DrawSamplePage(virtualPrinter);
  EndPage(virtualPrinter);
  EndDoc(virtualPrinter);
  DeleteDC(virtualPrinter);

  // The fixture's DC is at 72 dpi. Its replacement uses the virtual printer's paper so that both
  // pages have the same pixel coordinates, and staying in dc lets StartTo and TearDown work on it.
  DeleteDC(dc);
  dc = CreatePdfPrinterDC(paper);
  ASSERT_GT(StartTo(FileName()), 0);
  StartPage(dc);
  DrawSamplePage(dc);
  EndPage(dc);
  ASSERT_GT(EndDoc(dc), 0);

  const std::string text = PdfText(file);
  EXPECT_NE(text.find("Printed words"), std::string::npos) << text;
  EXPECT_NE(text.find("Tiếng Việt có dấu"), std::string::npos) << text;
  EXPECT_NE(text.find("√"), std::string::npos) << "a symbol code reads as what it shows: " << text;
  const std::vector<BYTE> bytes = ReadFileBytes(file.string(), 1 << 22).value_or(std::vector<BYTE>{});
  const std::string pdf(bytes.begin(), bytes.end());
  // Also matches /FontFile2 and /FontFile3, the keys for other embedded font formats.
  EXPECT_NE(pdf.find("/FontFile"), std::string::npos) << "fonts are embedded";
  EXPECT_NE(pdf.find("/SMask"), std::string::npos) << "the picture keeps its alpha";
  // Rendered at the resolution it was drawn at, so its pixels line up with the expected page.
  const std::optional<Surface> page = RenderPdfPage(file, 1, kDpi, std::filesystem::temp_directory_path());
  ASSERT_TRUE(page.has_value());
  // Pixels can be compared only between pages of equal width. The limit below is one percent of
  // the expected ink, rounded down.
  ASSERT_EQ(page->width, expected.width);
  // Edges may fall a pixel or two apart, shapes and words may not.
  EXPECT_LT(StrayInk(*page, expected, 2), InkedPixels(expected) / 100);
}

}  // namespace
