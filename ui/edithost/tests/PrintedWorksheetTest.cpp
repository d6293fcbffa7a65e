// A worksheet as an author writes one (English and Vietnamese text, an
// inline and a floating picture, a transparent picture, a metafile and an
// equation) printed through its host to PDF, and read back as a reader of
// the file would: its words found by pdftotext, its pages drawn by pdftoppm
// against the same pages printed into the virtual printer. The pages and
// the window are written as PNG files in the test's temporary folder, to be
// looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/headless/Headless.h"
#include "platform/print/Printing.h"
#include "platform/vcl/printers/Printers.h"
#include "testsupport/equations/EquationDocuments.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/MetafileWriter.h"
#include "testsupport/platform/PdfTools.h"
#include "ui/edithost/PrintDocument.h"

namespace vxhosts {
namespace {

using namespace vxedit;

// Pages small enough to compare quickly, large enough to read.
constexpr int kDpi = 100;
constexpr std::size_t kFloatingAt = 145;
constexpr std::size_t kSideAt = 150;

TPlacedObject Sized(TPlacedObject object, WORD width, WORD height) {
  le::Put16(&object.Header[objectinfo::kWidthAt], width);
  le::Put16(&object.Header[objectinfo::kHeightAt], height);
  return object;
}

// A picture of blue and yellow stripes.
TPlacedObject Picture(BYTE id, LONG width, LONG height) {
  std::vector<std::vector<COLORREF>> rows;
  for (LONG y = 0; y < height; ++y) {
    rows.emplace_back();
    for (LONG x = 0; x < width; ++x)
      rows.back().push_back((x + y) / 8 % 2 ? RGB(0, 60, 200) : RGB(250, 220, 0));
  }
  return Sized(PlacedObject(1, id, PackedDib24(rows)), WORD(width), WORD(height));
}

// A green disc whose corners are transparent.
TPlacedObject TransparentPicture(BYTE id) {
  constexpr LONG kSize = 48;
  TDib24Bits dib;
  dib.SetSize(kSize, kSize);
  dib.Bar(0, 0, kSize - 1, kSize - 1, RGB(0, 160, 60));
  dib.CreateAlphaChannel();
  dib.AlphaDib->Bar(0, 0, kSize - 1, kSize - 1, 0);
  for (LONG y = 0; y < kSize; ++y)
    for (LONG x = 0; x < kSize; ++x) {
      const LONG dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
      if (dx * dx + dy * dy <= kSize * kSize) dib.AlphaDib->PutPixel(x, y, 255);
    }
  const HGLOBAL alpha = dib.GetAlphaHandle();
  std::vector<BYTE> bytes(GetDEXSize(dib.Handle, alpha));
  bytes.resize(SaveDibExToBuffer(bytes.data(), bytes.size(), dib.Handle, alpha));
  return Sized(PlacedObject(10, id, std::move(bytes)), kSize, kSize);
}

// A red square with a black frame over 100 x 100 pixels.
TPlacedObject Metafile(BYTE id) {
  EmfWriter emf;
  emf.Fields(39, {1, BS_SOLID, RGB(220, 0, 0), 0}).Fields(37, {1}).Fields(43, {10, 10, 90, 90});
  return Sized(PlacedObject(8, id, emf.Bytes(RECT{0, 0, 2646, 2646}, 2)), 60, 60);
}

std::u16string WorksheetText() {
  std::u16string flowing;
  for (int i = 0; i < 6; ++i)
    flowing += u"The floating picture stands at the right while these words flow beside it. ";
  return u"Reading worksheet\r\n"
         u"Read the text, then answer the questions. \u0001 sits inside this line.\r\n"
         u"Bài tập: Đọc đoạn văn và trả lời câu hỏi.\r\n"
         u"\u0001" +
         flowing +
         u"\r\n"
         u"A transparent picture \u0001 a metafile \u0001 and an equation \u0001 close the page.\r\n"
         u"End of the worksheet.";
}

class PrintedWorksheetTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(EquationObjectsReady());
    form->SetBounds(0, 0, 640, 480);
    ShowForm();
    editor = Place<TFormatEditor>(form.get(), 0, 0, 640, 480);
    editor->HandleNeeded();
    TPlacedObject floating = Picture(2, 120, 90);
    floating.Header[kFloatingAt] = 1;
    floating.Header[kSideAt] = 1;
    const std::vector<TPlacedObject> objects{Picture(1, 64, 32), floating, TransparentPicture(3), Metafile(4),
                                             EquationObject(5)};
    const std::vector<BYTE> image = DocumentWithObjects(form.get(), WorksheetText(), objects);
    const HGLOBAL block = BlockOfBytes(image);
    editor->LoadFromMemory(block);
    GlobalFree(block);
    Pump();
  }
  void TearDown() override {
    Printer()->SetHandle(CreatePdfPrinterDC(PrinterPaper::Letter(300)));
    KitTest::TearDown();
  }

  TFormatEditor* editor = nullptr;
};

TEST_F(PrintedWorksheetTest, PrintsToAPdfWhoseWordsAreFoundAndWhosePagesMatchThePrintLayout) {
  if (!PdfToolsInstalled()) GTEST_SKIP() << "poppler-utils are not installed";
  const std::filesystem::path folder = testing::TempDir();
  SavePng(*vxheadless::WindowPixels(form->Handle()), (folder / "worksheet-window.png").string());

  std::vector<Surface> expected;
  Printer()->SetHandle(CreateVirtualPrinterDC(PrinterPaper::Letter(kDpi),
                                              [&](int, const Surface& page) { expected.push_back(page); }));
  ASSERT_GE(PrintDocument(*editor), 1);

  const std::filesystem::path pdf = folder / "worksheet.pdf";
  Printer()->SetHandle(CreatePdfPrinterDC(PrinterPaper::Letter(kDpi)));
  vxheadless::QueueFileDialogAnswer(pdf.string());
  ASSERT_EQ(PrintDocument(*editor), int(expected.size()));

  const std::string text = PdfText(pdf);
  for (const char* words :
       {"Reading worksheet", "answer the questions", "B\xc3\xa0i t\xe1\xba\xadp",
        "tr\xe1\xba\xa3 l\xe1\xbb\x9di c\xc3\xa2u h\xe1\xbb\x8fi", "End of the worksheet"})
    EXPECT_NE(text.find(words), std::string::npos) << words << " in:\n" << text;

  for (std::size_t page = 0; page < expected.size(); ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    const std::optional<Surface> drawn = RenderPdfPage(pdf, int(page + 1), kDpi, folder);
    ASSERT_TRUE(drawn.has_value());
    const std::string stem = (folder / ("worksheet-page-" + std::to_string(page + 1))).string();
    SavePng(*drawn, stem + "-pdf.png");
    SavePng(expected[page], stem + "-printer.png");
    // Glyph edges may fall a pixel or two apart (the file's glyphs are not
    // hinted to the printer's pixels); lines, pictures and words may not.
    EXPECT_LT(StrayInk(*drawn, expected[page], 2), InkedPixels(expected[page]) / 100);
  }
  // The worksheet fits one page: the floating picture does not take a page
  // of its own.
  EXPECT_EQ(expected.size(), 1u);
  std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace vxhosts
