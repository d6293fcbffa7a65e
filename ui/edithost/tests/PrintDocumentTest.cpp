// A host's document printed through the process's printer: a three-column
// document into the 600-dpi virtual printer (its pages written as PNG files
// in the test's temporary folder, to be looked at), and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/protocol/ProtocolRecords.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/headless/Headless.h"
#include "platform/print/Printing.h"
#include "platform/vcl/printers/Printers.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/edithost/EditorLibrary.h"
#include "ui/edithost/PrintDocument.h"

namespace vxhosts {
namespace {

using namespace vxedit;

// The letter goes round after 26 paragraphs: n = 1 gives B, and n = 27 gives B again. Twelve
// repeats of the sentence make twenty such paragraphs long enough to need more than one page.
std::u16string Paragraph(int n) {
  std::u16string text = u"Paragraph " + std::u16string(1, char16_t(u'A' + n % 26)) + u". ";
  for (int i = 0; i < 12; ++i) text += u"Read the text, then fill in each gap with a word from the box. ";
  return text;
}

class PrintDocumentTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_NE(EditInstance(), HINSTANCE(0)) << "the editor library lies beside the test";
    ShowForm();
    editor = Place<TFormatEditor>(form.get(), 0, 0, 300, 200);
    editor->HandleNeeded();
  }
  void TearDown() override {
    // The printer is shared by the whole process, so the PDF printer is put back after each test.
    // The virtual printer's callback refers to a local list of the test that made it and must not
    // stay in use, and the PDF tests set no printer of their own.
    Printer()->SetHandle(CreatePdfPrinterDC(PrinterPaper::Letter(300)));
    KitTest::TearDown();
  }

  // Sends the text with zeroed attribute bytes, two more than it has characters. The pointers
  // refer to local storage, which is enough because SendMessageW returns only when the editor is
  // done.
  void Append(const std::u16string& text) {
    std::vector<BYTE> attributes(text.size() + 2, 0);
    const TAppendTextRec append{text.c_str(), attributes.data(), nullptr};
    SendMessageW(editor->Handle(), FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  }
  // Everything but the column count keeps the defaults of TPageSetup. The editor takes the setup
  // as a packed record, so it is written out to bytes first.
  void SetColumns(SHORT columns) {
    TPageSetup setup;
    setup.Columns = columns;
    BYTE record[kPageSetupRecSize];
    WritePageSetupRec(setup, record);
    SendMessageW(editor->Handle(), FEM_SETPAGESETUP, 0, reinterpret_cast<LPARAM>(record));
  }

  TFormatEditor* editor = nullptr;
};

TEST_F(PrintDocumentTest, PrintsAThreeColumnDocumentAPageAtATime) {
  std::u16string text = Paragraph(0);
  for (int n = 1; n < 20; ++n) text += u"\r\n" + Paragraph(n);
  Append(text);
  SetColumns(3);
  std::vector<int> pages;
  Printer()->SetHandle(
      CreateVirtualPrinterDC(PrinterPaper::Letter(600), [&](int page, const Surface& pixels) {
        pages.push_back(page);
        // Letter paper is 8.5 inches wide, which at 600 dots per inch makes 5100 pixels.
        EXPECT_EQ(pixels.width, 5100);
        SavePng(pixels, testing::TempDir() + "printed-three-columns-" + std::to_string(page) + ".png");
      }));
  const int printed = PrintDocument(*editor);
  EXPECT_GE(printed, 2);
  // The callback runs once for each page, so its count must agree with the number PrintDocument
  // returns.
  EXPECT_EQ(int(pages.size()), printed);
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(IsWindowEnabled(editor->Handle()));
}

TEST_F(PrintDocumentTest, NothingPrintsWhenThePrinterRefuses) {
  Append(u"One line");
  vxheadless::QueueFileDialogAnswer("/nonexistent-folder/out.pdf");  // a file the PDF printer cannot write
  EXPECT_EQ(PrintDocument(*editor), 0);
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(IsWindowEnabled(editor->Handle()));

  // This editor was never placed on a form; printing it must give 0 pages.
  TFormatEditor unplaced(nullptr);
  EXPECT_EQ(PrintDocument(unplaced), 0);
}

// The PDF printer's file is asked for through the save dialog each time:
// a cancel prints nothing, a chosen name gets the document.
TEST_F(PrintDocumentTest, PrintingToPdfAsksForTheFileThroughTheSaveDialog) {
  Append(u"One line");
  const std::string file = testing::TempDir() + "printed-through-the-dialog.pdf";
  // Removes what an earlier run may have left, as the test judges by whether the file exists.
  std::filesystem::remove(file);
  // Starts the list afresh, so that the two dialogs counted below are those of this test's two
  // attempts.
  vxheadless::ClearShownFileDialogs();
  vxheadless::QueueFileDialogAnswer("");
  EXPECT_EQ(PrintDocument(*editor), 0);
  EXPECT_FALSE(std::filesystem::exists(file));

  vxheadless::QueueFileDialogAnswer(file);
  EXPECT_EQ(PrintDocument(*editor), 1);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(Printer()->FileName, Utf8ToUtf16(file));
  ASSERT_EQ(vxheadless::ShownFileDialogs().size(), 2u);
  for (const vxheadless::ShownFileDialog& shown : vxheadless::ShownFileDialogs()) {
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.title, "Print");
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vxhosts
