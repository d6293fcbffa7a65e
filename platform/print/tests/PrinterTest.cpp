#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/FileBytes.h"
#include "platform/print/Printing.h"
#include "platform/text/Text.h"

namespace {

struct CapsCase {
  PrinterPaper paper;
  int index;
  int expected;
};

PrinterPaper WithMargins() {
  PrinterPaper paper = PrinterPaper::Letter(300);
  paper.offset = POINT{75, 60};
  paper.printable = SIZE{2400, 3100};
  return paper;
}

TEST(PrinterDC, AnswersItsOwnResolutionAndPage) {
  const PrinterPaper letter = PrinterPaper::Letter(600);
  const CapsCase cases[] = {
      {letter, LOGPIXELSX, 600},       {letter, LOGPIXELSY, 600},        {letter, HORZRES, 5100},
      {letter, VERTRES, 6600},         {letter, PHYSICALWIDTH, 5100},    {letter, PHYSICALHEIGHT, 6600},
      {letter, PHYSICALOFFSETX, 0},    {letter, TECHNOLOGY, DT_RASPRINTER}, {letter, HORZSIZE, 215},
      {WithMargins(), LOGPIXELSY, 300}, {WithMargins(), HORZRES, 2400},  {WithMargins(), VERTRES, 3100},
      {WithMargins(), PHYSICALWIDTH, 2550}, {WithMargins(), PHYSICALOFFSETX, 75},
      {WithMargins(), PHYSICALOFFSETY, 60},
  };
  for (const CapsCase& c : cases) {
    const HDC dc = CreateVirtualPrinterDC(c.paper, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, c.index), c.expected) << "index " << c.index;
    DeleteDC(dc);
  }
}

TEST(PrinterDC, RefusesPaperThatCannotBeAPage) {
  PrinterPaper outside = WithMargins();
  outside.printable.cx = 2500;  // beyond the sheet from its offset
  PrinterPaper noDpi = PrinterPaper::Letter(600);
  noDpi.dpiY = 0;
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
    dc = CreateVirtualPrinterDC(paper, [this](int page, const Surface& pixels) {
      numbers.push_back(page);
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
  const RECT box{10, 5, 20, 15};
  FillRect(printer.dc, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
  ASSERT_GT(EndPage(printer.dc), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  ASSERT_GT(EndPage(printer.dc), 0);
  ASSERT_GT(EndDoc(printer.dc), 0);

  ASSERT_EQ(printer.numbers, (std::vector<int>{1, 2}));
  const Surface& first = printer.pages[0];
  ASSERT_EQ(first.width, 40);
  EXPECT_EQ(first.Row(10)[15], 0x000000u);
  EXPECT_EQ(first.Row(10)[25], 0xFFFFFFu);
  EXPECT_EQ(printer.pages[1].Row(10)[15], 0xFFFFFFu);
}

TEST(PrinterDC, RefusesCallsOutOfOrder) {
  RecordingPrinter printer;
  DOCINFOW info;
  EXPECT_EQ(StartPage(printer.dc), SP_ERROR);
  EXPECT_EQ(EndPage(printer.dc), SP_ERROR);
  EXPECT_EQ(EndDoc(printer.dc), SP_ERROR);
  EXPECT_EQ(StartDocW(printer.dc, nullptr), SP_ERROR);
  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  EXPECT_EQ(StartDocW(printer.dc, &info), SP_ERROR);
  EXPECT_EQ(EndPage(printer.dc), SP_ERROR);
  ASSERT_GT(StartPage(printer.dc), 0);
  EXPECT_EQ(StartPage(printer.dc), SP_ERROR);
  // A page still open at the end goes out with the document.
  EXPECT_GT(EndDoc(printer.dc), 0);
  EXPECT_EQ(printer.numbers.size(), 1u);

  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  EXPECT_GT(AbortDoc(printer.dc), 0);
  EXPECT_EQ(printer.numbers.size(), 1u);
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
  DeleteDC(memory);
}

TEST(PrinterDC, DeletingItInTheMiddleOfADocumentFreesTheJob) {
  RecordingPrinter printer;
  DOCINFOW info;
  ASSERT_GT(StartDocW(printer.dc, &info), 0);
  ASSERT_GT(StartPage(printer.dc), 0);
  EXPECT_TRUE(DeleteDC(printer.dc));
  printer.dc = 0;
  EXPECT_TRUE(printer.numbers.empty());
}

// Text on a printer DC comes from the same face as anywhere else, at the
// pixel size the caller asks for.
TEST(PrinterDC, MeasuresTextLikeAMemoryDC) {
  const HDC printer = CreateVirtualPrinterDC(PrinterPaper::Letter(600), nullptr);
  const HDC memory = CreateCompatibleDC(0);
  const HFONT font = CreateFontW(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"VX Test Fixed");
  SIZE onPrinter{}, onMemory{};
  SelectObject(printer, font);
  SelectObject(memory, font);
  GetTextExtentPoint32W(printer, u"Printed", 7, &onPrinter);
  GetTextExtentPoint32W(memory, u"Printed", 7, &onMemory);
  EXPECT_GT(onPrinter.cx, 0);
  EXPECT_EQ(onPrinter.cx, onMemory.cx);
  EXPECT_EQ(onPrinter.cy, onMemory.cy);
  DeleteDC(printer);
  DeleteDC(memory);
  DeleteObject(font);
}

class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = CreatePdfPrinterDC(PrinterPaper::Letter(72));
    file = std::filesystem::temp_directory_path() / ("vx-pdf-printer-" + std::to_string(::getpid()) + ".pdf");
  }
  void TearDown() override {
    DeleteDC(dc);
    std::filesystem::remove(file);
  }
  int StartTo(const std::u16string& output) {
    DOCINFOW info;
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
  const std::vector<BYTE> bytes = ReadFileBytes(file.string(), 1 << 20).value_or(std::vector<BYTE>{});
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.rfind("%PDF", 0), 0u);
  EXPECT_NE(text.find("/Count 3"), std::string::npos);
  EXPECT_NE(text.find("612 792"), std::string::npos);  // Letter in points
}

TEST_F(PdfPrinter, NeedsAFileItCanWrite) {
  EXPECT_EQ(StartTo(u""), SP_ERROR);
  EXPECT_EQ(StartTo(u"/nonexistent-folder/out.pdf"), SP_ERROR);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/out.pdf"));
}

TEST_F(PdfPrinter, AnAbortedDocumentLeavesNoFile) {
  ASSERT_GT(StartTo(FileName()), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(AbortDoc(dc), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
