// Pagination, printing and preview of an editor window into a small
// virtual printer: 96 pixels an inch, a 400 x 300 sheet, margins that leave
// a 304 x 100 printable area at (48, 100), where the test face's 20-pixel
// lines fit five to a column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/print/EditorPrint.h"
#include "editor/window/ObjectCommands.h"
#include "platform/base/ByteOrder.h"
#include "platform/print/Printing.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/platform/DibCanvas.h"

namespace vxedit {
namespace {

constexpr int kLeft = 48, kTop = 100, kColumnHeight = 100;
constexpr int kTwoColumnWidth = 140;  // (304 - 24) / 2

std::u16string Lines(int count, const std::u16string& line = u"a") {
  std::u16string text = line;
  for (int i = 1; i < count; ++i) text += u"\r\n" + line;
  return text;
}

// The right-most column of the page with ink on it, -1 for a blank page.
int InkRight(const Surface& page) {
  int right = -1;
  for (int y = 0; y < page.height; ++y)
    for (int x = right + 1; x < page.width; ++x)
      if (page.Row(y)[x] != 0xFFFFFF) right = x;
  return right;
}

bool ColumnHasInkIn(const Surface& page, int left, int right, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (page.Row(y)[x] != 0xFFFFFF) return true;
  return false;
}

bool ColumnHasInk(const Surface& page, int left, int right) {
  return ColumnHasInkIn(page, left, right, kTop, kTop + kColumnHeight);
}

// The host answers FEN_GETPRINTERDC with this printer (0: no printer).
void AnswerPrinter(HDC printer) {
  EditorWindowTest::HostAnswer() = [printer](UINT message, WPARAM, LPARAM) {
    return message == FEN_GETPRINTERDC ? LRESULT(printer) : 0;
  };
}

class EditorPrintTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    PrinterPaper paper;
    paper.dpiX = paper.dpiY = 96;
    paper.physical = paper.printable = SIZE{400, 300};
    printer = CreateVirtualPrinterDC(paper, [this](int, const Surface& page) { printed.push_back(page); });
    AnswerPrinter(printer);
    hwnd = MakeEditor(false, 200, 150);
    SetPage(1);
  }
  void TearDown() override {
    EditorWindowTest::TearDown();
    DeleteDC(printer);
  }

  void SetPage(SHORT columns, WORD scale = 100) {
    TPageSetup setup;
    setup.LeftMargin = setup.RightMargin = 0.5;
    setup.TopMargin = setup.BottomMargin = 100.0 / 96;
    setup.Columns = columns;
    setup.Scale = scale;
    BYTE record[kPageSetupRecSize];
    WritePageSetupRec(setup, record);
    SendMessageW(hwnd, FEM_SETPAGESETUP, 0, reinterpret_cast<LPARAM>(record));
  }

  int Paginate() { return int(SendMessageW(hwnd, FEM_PAGINATE, 0, 0)); }

  // FEM_PRINTPAGE's record after the call.
  std::array<BYTE, printpage::kRecordSize> PrintPage(int page) {
    std::array<BYTE, printpage::kRecordSize> record{};
    le::Put16(record.data(), WORD(page));
    SendMessageW(hwnd, FEM_PRINTPAGE, WPARAM(printer), reinterpret_cast<LPARAM>(record.data()));
    return record;
  }

  // Paginates and prints every page as a host does.
  void PrintDocument() {
    const int pages = Paginate();
    ASSERT_EQ(SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0), 1);
    DOCINFOW info;
    ASSERT_GT(StartDocW(printer, &info), 0);
    for (int page = 1; page <= pages; ++page) {
      StartPage(printer);
      PrintPage(page);
      EndPage(printer);
    }
    EndDoc(printer);
    SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
  }

  void Preview(HDC dc, int page, int zoom) {
    BYTE record[previewpage::kRecordSize] = {};
    le::Put32(record + previewpage::kDcAt, DWORD(dc));
    le::Put16(record + previewpage::kPageAt, WORD(page));
    le::Put16(record + previewpage::kZoomAt, WORD(zoom));
    SendMessageW(hwnd, FEM_PREVIEWPAGE, 0, reinterpret_cast<LPARAM>(record));
  }

  const std::vector<TPageItem>& Pages() { return Editor(hwnd).Print.Pages(); }

  // A red 60 x 30 box floating on the side given, in text flow, anchored
  // at the second line, dragged along it to the share of the room it can
  // move in.
  void DragRedBoxAlongSecondLine(BYTE side, double share) {
    TFormatEditor& editor = Editor(hwnd);
    TDrawingData box;
    box.Shape = SHAPE_RECTANGLE;
    box.Filled = 1;
    box.FillColor = box.LineColor = RGB(255, 0, 0);
    TObjectItem* picture = editor.State().Objects.InsertDrawing(RECT{0, 0, 60, 30}, box);
    ASSERT_NE(picture, nullptr);
    picture->Info.Floating = 1;
    picture->Info.InFlow = 1;
    picture->Info.Side = side;
    picture->Info.Anchor = editor.State().Lines[1].Start;
    editor.Reformat();
    const int screenRoom = editor.LayoutWidth() - picture->Width();
    const int lineY = int(editor.State().Lines.HeightBefore(1) - editor.State().Lines.TopY);
    MoveFloatingObject(editor, editor.LayoutRect.left + int(share * screenRoom), lineY, *picture);
  }

  HDC printer = 0;
  HWND hwnd = 0;
  std::vector<Surface> printed;
};

struct PaginationCase {
  int Lines;
  SHORT Columns;
  int Pages;
};

TEST_F(EditorPrintTest, PageCounts) {
  const PaginationCase cases[] = {
      {3, 1, 1},                // shorter than a page
      {10, 1, 2},               // two full pages and no empty third
      {15, 1, 3}, {15, 2, 2},   // text for three columns, two a page
      {15, 0, 3}, {15, -2, 3},  // no columns, or fewer, count as one
      {15, 3, 1},
  };
  for (const PaginationCase& c : cases) {
    SetText(hwnd, Lines(c.Lines));
    SetPage(c.Columns);
    EXPECT_EQ(Paginate(), c.Pages) << c.Lines << " lines in " << c.Columns << " columns";
  }
}

TEST_F(EditorPrintTest, TheLastPageDrawsOnlyItsFilledColumnAndNoSeparator) {
  SetText(hwnd, Lines(15));
  SetPage(2);
  PrintDocument();
  ASSERT_EQ(printed.size(), 2u);
  // Columns are 140 + 24 apart; the separator stands in the middle of the gap.
  const int secondColumn = kLeft + kTwoColumnWidth + 24;
  const int separator = secondColumn - 12;
  EXPECT_EQ(printed[0].Row(kTop + 50)[separator], 0x000000u);
  EXPECT_TRUE(ColumnHasInk(printed[0], secondColumn, secondColumn + kTwoColumnWidth));
  EXPECT_TRUE(ColumnHasInk(printed[1], kLeft, kLeft + kTwoColumnWidth));
  EXPECT_EQ(printed[1].Row(kTop + 50)[separator], 0xFFFFFFu);
  EXPECT_FALSE(ColumnHasInk(printed[1], separator - 2, 400));
  EXPECT_EQ(Count(FEN_QUERYHEADERFOOTER), 2);
}

// A line taller than a whole column stays at the top of the empty column
// it meets, rather than leaving that column (here a page) empty.
TEST_F(EditorPrintTest, ALineTallerThanAColumnLeavesNoEmptyPage) {
  SetText(hwnd, Lines(2), "VX Test Fixed", 90);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Pages()[0].FirstLine, 0);
  EXPECT_EQ(Pages()[1].FirstLine, 1);
}

TEST_F(EditorPrintTest, AFloatingPictureTooTallForTheColumnMovesItsLine) {
  SetText(hwnd, Lines(8));
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Pages()[1].FirstLine, 5);

  TDrawingData box;
  box.Shape = SHAPE_RECTANGLE;
  box.Filled = 1;
  TObjectItem* picture = Editor(hwnd).State().Objects.InsertDrawing(RECT{0, 0, 30, 70}, box);
  ASSERT_NE(picture, nullptr);
  picture->Info.Floating = 1;
  picture->Info.InFlow = 0;
  picture->Info.LeftDistance = picture->Info.TopDistance = 0;
  picture->Info.RightDistance = picture->Info.BottomDistance = 0;
  picture->Info.Anchor = 3 * 2 + 1;  // beside line 2, 40 pixels down: 40 + 70 > 100
  ASSERT_EQ(Paginate(), 3);
  EXPECT_EQ(Pages()[1].FirstLine, 2);
  EXPECT_EQ(Pages()[2].FirstLine, 7);
}

// A floating picture that fits beside the first page's lines stays on the
// first page, at every print scale, on either side.
TEST_F(EditorPrintTest, AFloatingPictureThatFitsGetsNoPageOfItsOwn) {
  for (const WORD scale : {WORD(100), WORD(50)}) {
    for (const BYTE side : {BYTE(0), BYTE(1)}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " side " << int(side));
      hwnd = MakeEditor(false, 200, 150);
      SetPage(1, scale);
      SetText(hwnd, Lines(3, u"a few words"));
      TDrawingData box;
      box.Shape = SHAPE_RECTANGLE;
      box.Filled = 1;
      TObjectItem* picture = Editor(hwnd).State().Objects.InsertDrawing(RECT{0, 0, 60, 40}, box);
      ASSERT_NE(picture, nullptr);
      picture->Info.Floating = 1;
      picture->Info.InFlow = 1;
      picture->Info.Side = side;
      picture->Info.Anchor = Editor(hwnd).State().Lines[1].Start;
      Editor(hwnd).Reformat();
      EXPECT_EQ(Paginate(), 1);
      DestroyWindow(hwnd);
    }
  }
}

// The box of the pixels of one colour on a page; empty without any.
RECT InkOf(const Surface& page, std::uint32_t colour) {
  RECT box{page.width, page.height, -1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (page.Row(y)[x] != colour) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
             std::max<LONG>(box.bottom, y + 1)};
    }
  return box;
}

// A floating picture dragged along its line prints beside the same line,
// as far along the printed line as the screen shows it along the window's,
// inside the margins, whatever the window's width: wider and narrower than
// the page, on either side.
TEST_F(EditorPrintTest, ADraggedFloatingPictureStandsAlongItsLineAsOnTheScreen) {
  constexpr int kPrintedRoom = 304 - 60;
  const struct {
    int window;
    BYTE side;
    double share;  // of the room the picture moves in, from the left
  } cases[] = {{640, 1, 0.5}, {1280, 1, 0.5}, {1280, 1, 0.8}, {1280, 0, 0.4}, {200, 1, 0.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " side " << int(c.side) << " share "
                                    << c.share);
    hwnd = MakeEditor(false, c.window, 150);
    SetPage(1);
    SetText(hwnd, Lines(4, u"some words"));
    ASSERT_NO_FATAL_FAILURE(DragRedBoxAlongSecondLine(c.side, c.share));
    printed.clear();
    PrintDocument();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.size(), 1u);
    const RECT red = InkOf(printed[0], 0xFF0000);
    ASSERT_LT(red.left, red.right);
    EXPECT_GE(red.left, kLeft);
    EXPECT_LE(red.right, kLeft + 304);
    EXPECT_NEAR(red.left - kLeft, c.share * kPrintedRoom, 3);
    EXPECT_NEAR(red.top, kTop + 20, 3) << "beside the second line";
    // Its line's words print beside it, on the side away from its own.
    EXPECT_TRUE(c.side == 1 ? ColumnHasInkIn(printed[0], kLeft, red.left, kTop + 20, kTop + 40)
                            : ColumnHasInkIn(printed[0], red.right, kLeft + 304, kTop + 20, kTop + 40));
    DestroyWindow(hwnd);
  }
}

// The printed lines above a dragged floating picture run across the whole
// column, and those beside it stop left of it: the band the text keeps
// clear is where the picture prints, from windows narrower and wider than
// the page alike.
TEST_F(EditorPrintTest, OnlyTheLinesBesideAFloatingPicturePrintShort) {
  const std::u16string paragraph =
      u"A paragraph of words that runs on across the page and wraps into some lines, so that the "
      u"picture stands beside the words of its line.";
  for (const int window : {640, 900, 1280}) {
    SCOPED_TRACE(testing::Message() << "window " << window);
    hwnd = MakeEditor(false, window, 150);
    SetPage(1);
    SetText(hwnd, paragraph);
    ASSERT_GE(Editor(hwnd).State().Lines.Count(), 2);
    ASSERT_NO_FATAL_FAILURE(DragRedBoxAlongSecondLine(1, 0.5));
    printed.clear();
    PrintDocument();
    ASSERT_FALSE(printed.empty());
    const Surface& page = printed[0];
    const RECT red = InkOf(page, 0xFF0000);
    ASSERT_LT(red.left, red.right);
    for (int y = kTop; y + 20 <= red.top; y += 20)
      EXPECT_TRUE(ColumnHasInkIn(page, red.right, kLeft + 304, y, y + 20))
          << "the line at " << y << " is cut short";
    // Beside it the text keeps clear of it, and nothing prints right of it.
    EXPECT_FALSE(ColumnHasInkIn(page, red.left - 2, red.left, red.top, red.bottom));
    EXPECT_FALSE(ColumnHasInkIn(page, red.right, kLeft + 304, red.top, red.bottom));
    DestroyWindow(hwnd);
  }
}

// Printing disables the editor, which takes the keyboard from it: the
// editor that had it has it again when printing ends, and typing goes on.
TEST_F(EditorPrintTest, TheKeyboardComesBackAfterPrinting) {
  SetText(hwnd, Lines(3));
  SetFocus(hwnd);
  PrintDocument();
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_EQ(GetFocus(), hwnd);
}

// Print scales outside 10..100 print at 100 percent.
TEST_F(EditorPrintTest, PrintScale) {
  SetText(hwnd, u"aaaaaaaaaa");
  std::vector<int> inkWidths;
  for (WORD scale : {WORD(100), WORD(50), WORD(5)}) {
    SetPage(1, scale);
    printed.clear();
    PrintDocument();
    ASSERT_EQ(printed.size(), 1u);
    inkWidths.push_back(InkRight(printed[0]) - kLeft);
  }
  EXPECT_GT(inkWidths[0], 100);
  EXPECT_NEAR(inkWidths[1], inkWidths[0] / 2, 4);
  EXPECT_EQ(inkWidths[2], inkWidths[0]);
}

// The preview draws the lines pagination laid out for the printer, not the
// window's own (here broken at 200 pixels instead of 304).
TEST_F(EditorPrintTest, PreviewAfterPaginationShowsWhatPrints) {
  SetText(hwnd, Lines(9, u"Words that wrap in the narrow window but not on the page"));
  ASSERT_GT(Editor(hwnd).State().Lines.Count(), 18);
  const int pages = Paginate();
  ASSERT_GE(pages, 2);
  DibCanvas preview(400, 300, RGB(255, 0, 0));
  Preview(preview.dc(), 2, 100);

  SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0);
  DOCINFOW info;
  StartDocW(printer, &info);
  StartPage(printer);
  PrintPage(2);
  EndPage(printer);
  EndDoc(printer);
  SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);

  ASSERT_EQ(printed.size(), 1u);
  ASSERT_TRUE(ColumnHasInk(printed[0], kLeft, kLeft + 304));
  int differing = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) differing += preview.At(x, y) != printed[0].Row(y)[x] ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

TEST_F(EditorPrintTest, CaretPage) {
  SetText(hwnd, Lines(15));
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETCARETPAGE, 0, 0), 0);  // no pages yet
  ASSERT_EQ(Paginate(), 3);
  const struct {
    DWORD Caret;
    int Page;
  } cases[] = {{0, 1}, {14, 1}, {15, 2}, {29, 2}, {30, 3}, {DWORD(Lines(15).size()), 3}};
  for (const auto& c : cases) {
    SendMessageW(hwnd, FEM_SETCARET, 0, LPARAM(c.Caret));
    EXPECT_EQ(SendMessageW(hwnd, FEM_GETCARETPAGE, 0, 0), c.Page) << "caret " << c.Caret;
  }
  SendMessageW(hwnd, FEM_CLEAR, 0, 0);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETCARETPAGE, 0, 0), 0);
}

TEST_F(EditorPrintTest, PrintModeDisablesTheWindowUntilItEnds) {
  SetText(hwnd, Lines(3));
  ASSERT_EQ(SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0), 1);
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_EQ(Paginate(), 1);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_EQ(Editor(hwnd).State().Document.Context.LayoutDpiY, 96);
}

TEST_F(EditorPrintTest, PrintPageAnswersOnlyInPrintModeForItsPages) {
  SetText(hwnd, Lines(3));
  const std::array<BYTE, printpage::kRecordSize> untouched = [] {
    std::array<BYTE, printpage::kRecordSize> r{};
    return r;
  }();
  Paginate();
  auto outside = PrintPage(1);
  EXPECT_EQ(std::vector<BYTE>(outside.begin() + 2, outside.end()),
            std::vector<BYTE>(untouched.begin() + 2, untouched.end()));
  SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0);
  for (int page : {0, 2, -1}) {
    auto record = PrintPage(page);
    EXPECT_EQ(le::GetI32(record.data() + printpage::kRectAt), 0) << "page " << page;
  }
  const auto record = PrintPage(1);
  EXPECT_EQ(le::GetI32(record.data() + 2), kLeft);
  EXPECT_EQ(le::GetI32(record.data() + 6), kTop);
  EXPECT_EQ(le::GetI32(record.data() + 10), 304);
  EXPECT_EQ(le::GetI32(record.data() + 14), kColumnHeight);
  SendMessageW(hwnd, FEM_PRINTPAGE, WPARAM(printer), 0);
  SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
}

TEST_F(EditorPrintTest, PrintedRectangleAt600DpiLetter) {
  const HDC letter = CreateVirtualPrinterDC(PrinterPaper::Letter(600), nullptr);
  AnswerPrinter(letter);
  SetText(hwnd, Lines(3));
  TPageSetup setup;
  BYTE page[kPageSetupRecSize];
  WritePageSetupRec(setup, page);
  SendMessageW(hwnd, FEM_SETPAGESETUP, 0, reinterpret_cast<LPARAM>(page));
  ASSERT_EQ(Paginate(), 1);
  SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0);
  std::array<BYTE, printpage::kRecordSize> record{};
  le::Put16(record.data(), 1);
  SendMessageW(hwnd, FEM_PRINTPAGE, WPARAM(letter), reinterpret_cast<LPARAM>(record.data()));
  SendMessageW(hwnd, FEM_ENDPRINT, 0, 0);
  EXPECT_EQ(le::GetI32(record.data() + 2), 750);
  EXPECT_EQ(le::GetI32(record.data() + 6), 600);
  EXPECT_EQ(le::GetI32(record.data() + 10), 3600);
  EXPECT_EQ(le::GetI32(record.data() + 14), 5400);
  DeleteDC(letter);
}

TEST_F(EditorPrintTest, WithoutAPrinterNothingPrints) {
  AnswerPrinter(0);
  SetText(hwnd, Lines(3));
  EXPECT_EQ(SendMessageW(hwnd, FEM_BEGINPRINT, 0, 0), 0);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_EQ(Paginate(), 0);
  LONG rect[4] = {7, 7, 7, 7};
  SendMessageW(hwnd, FEM_GETPAGERECT, 100, reinterpret_cast<LPARAM>(rect));
  EXPECT_EQ(rect[0], 7);
  DibCanvas preview(50, 50, RGB(255, 0, 0));
  Preview(preview.dc(), 1, 100);
  EXPECT_EQ(preview.At(10, 10), 0xFF0000u);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETCARETPAGE, 0, 0), 0);
}

TEST_F(EditorPrintTest, PageRectAndPreviewOfTheSmallSheet) {
  SetText(hwnd, Lines(3));
  LONG rect[4] = {};
  SendMessageW(hwnd, FEM_GETPAGERECT, 200, reinterpret_cast<LPARAM>(rect));
  EXPECT_EQ((std::vector<LONG>(rect, rect + 4)), (std::vector<LONG>{96, 200, 704, 400}));
  ASSERT_EQ(Paginate(), 1);
  DibCanvas preview(420, 320, RGB(255, 0, 0));
  Preview(preview.dc(), 2, 100);  // no such page
  EXPECT_EQ(preview.At(5, 5), 0xFF0000u);
  Preview(preview.dc(), 1, 100);
  EXPECT_EQ(preview.At(5, 5), 0xFFFFFFu);    // the sheet
  EXPECT_EQ(preview.At(405, 5), 0xFF0000u);  // beyond it
}

// A transparent editor previews its text over what the sheet already holds;
// the options are read as they stand at the preview.
TEST_F(EditorPrintTest, ATransparentEditorPreviewsWithoutPaper) {
  SetText(hwnd, Lines(3));
  ASSERT_EQ(Paginate(), 1);
  const DWORD options = Editor(hwnd).State().Options();
  for (const bool transparent : {true, false}) {
    SendMessageW(hwnd, FEM_SETOPTIONS, 0, LPARAM(transparent ? options | FEO_TRANSPARENT : options));
    DibCanvas preview(420, 320, RGB(255, 0, 0));
    Preview(preview.dc(), 1, 100);
    EXPECT_EQ(preview.At(5, 5), transparent ? 0xFF0000u : 0xFFFFFFu) << "transparent " << transparent;
  }
}

// An editor that shows pages lays its text out one page column wide.
TEST_F(EditorPrintTest, APageEditorLaysOutAColumnWide) {
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, 0);
  EXPECT_EQ(Editor(hwnd).LayoutWidth(), 304);
  SetPage(2);
  EXPECT_EQ(Editor(hwnd).LayoutWidth(), kTwoColumnWidth);
  AnswerPrinter(0);
  SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  EXPECT_EQ(Editor(hwnd).LayoutWidth(), 200);
}

}  // namespace
}  // namespace vxedit
