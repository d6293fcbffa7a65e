/*
 * Drives TPrinter over a virtual printer DC that hands each page back as pixels, so a document can
 * be checked without a device. SetUp gives the DC to the printer, and its callback collects page
 * numbers and top-left pixels. A document runs from BeginDoc through NewPage to EndDoc; the calls
 * tried outside that order raise EPrinter. The last test uses a printer that was given no DC.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/print/Printing.h"
#include "platform/vcl/printers/Printers.h"

namespace {

class PrinterObject : public ::testing::Test {
 protected:
  void SetUp() override {
    PrinterPaper paper;
    paper.dpiX = paper.dpiY = 50;
    paper.physical = paper.printable = SIZE{30, 20};
    printer.SetHandle(CreateVirtualPrinterDC(paper, [this](int page, const Surface& pixels) {
      pages.push_back(page);
      corners.push_back(pixels.Row(0)[0]);
    }));
  }
  TPrinter printer;
  std::vector<int> pages;
  std::vector<std::uint32_t> corners;
};

TEST_F(PrinterObject, PrintsADocumentAPageAtATime) {
  EXPECT_EQ(printer.PageWidth(), 30);
  EXPECT_EQ(printer.PageHeight(), 20);
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  printer.Canvas()->Brush()->SetColor(clBlack);
  printer.Canvas()->FillRect(RECT{0, 0, 5, 5});
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));
  // The black square was drawn on page 1 alone, so page 2 arrives with a white corner.
  EXPECT_EQ(corners, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
}

TEST_F(PrinterObject, RaisesOnCallsOutOfOrder) {
  EXPECT_THROW(printer.NewPage(), EPrinter);
  EXPECT_THROW(printer.EndDoc(), EPrinter);
  EXPECT_THROW(printer.Abort(), EPrinter);
  printer.BeginDoc();
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(printer.Printing());
  // The aborted document had a page begun, yet none reaches the callback.
  EXPECT_TRUE(pages.empty());
}

TEST_F(PrinterObject, KeepsItsPrinterWhenGivenAnotherKindOfDC) {
  const HDC before = printer.Handle();
  const HDC memory = CreateCompatibleDC(0);
  // A memory DC is no printer: it is turned down without an exception, and the test still owns it
  // and deletes it.
  printer.SetHandle(memory);
  EXPECT_EQ(printer.Handle(), before);
  DeleteDC(memory);
}

TEST(PdfPrinterObject, RaisesWithoutAFileToWrite) {
  TPrinter printer;
  // The handle can be asked for its resolution before a file is named; only starting a document
  // raises.
  EXPECT_EQ(GetDeviceCaps(printer.Handle(), LOGPIXELSX), 300);
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  EXPECT_FALSE(printer.Printing());
}

}  // namespace
