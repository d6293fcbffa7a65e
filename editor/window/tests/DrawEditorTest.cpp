#include "editor/window/DrawEditor.h"

#include <gtest/gtest.h>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/platform/DibCanvas.h"

namespace vxedit {
namespace {

using DrawEditorTest = EditorWindowTest;

// The cast holds only for windows made with MakeEditor(true, ...); others have no TDrawEditor
// behind them.
TDrawEditor& Display(HWND hwnd) { return static_cast<TDrawEditor&>(*EditorOf(hwnd)); }

// Gives n one-letter lines with no break after the last. A letter and its break take three
// characters, so line k starts at position 3 * k.
std::u16string Lines(int n) {
  std::u16string text;
  for (int i = 0; i < n; ++i) text += i == 0 ? u"a" : u"\r\na";
  return text;
}

TEST_F(DrawEditorTest, NarrowColumnsAreMerged) {
  const HWND hwnd = MakeEditor(true, 300, 100);
  // With gaps of 10, five columns would get (300 - 40) / 5 = 52 pixels each and four get (300 -
  // 30) / 4 = 67, so the message answers 4 instead of the 5 asked for.
  EXPECT_EQ(SendMessageW(hwnd, FEM_SETCOLUMNS, 5, 0), 4);  // 52 pixels would be too narrow, 67 will do
  EXPECT_EQ(Display(hwnd).ColumnStep, 67 + 10);
  EXPECT_EQ(SendMessageW(hwnd, FEM_SETCOLUMNS, 0, 0), 1);
  SendMessageW(hwnd, FEM_SETCOLUMNS, 3, 0);
  SendMessageW(hwnd, FEM_SETSPACING, 30, 0);
  EXPECT_EQ(Display(hwnd).ColumnCount(), 3);
  // Two gaps of 30 leave 240 pixels, or 80 a column, which is still wide enough for all three; the
  // step is 110.
  EXPECT_EQ(Display(hwnd).ColumnStep, (300 - 60) / 3 + 30);
}

TEST_F(DrawEditorTest, LastTopLineCountsTheLinesOfTheLastColumns) {
  const HWND hwnd = MakeEditor(true, 300, 100);
  SetText(hwnd, Lines(30));  // 20 pixels a line, five lines a column
  TDrawEditor& editor = Display(hwnd);
  ASSERT_EQ(editor.State().Lines.Count(), 30);
  // Six lines walked back (the sixth opens a second column): 30 - 1 - 6 + 4.
  EXPECT_EQ(editor.LastTopLine(), 27);
  SendMessageW(hwnd, FEM_SETCOLUMNS, 2, 0);
  // Two columns hold ten lines, so the eleventh line walked back is the one that opens a third
  // column, giving 22.
  EXPECT_EQ(editor.LastTopLine(), 30 - 1 - 11 + 4);
  SetText(hwnd, Lines(2));
  EXPECT_EQ(editor.LastTopLine(), 1);  // clamped to the last line
}

TEST_F(DrawEditorTest, DrawToContextLeavesTheOriginAtZero) {
  const HWND hwnd = MakeEditor(true, 300, 100);
  SetText(hwnd, u"abc");
  DibCanvas canvas(300, 100);
  const HDC dc = canvas.dc();
  SendMessageW(hwnd, FEM_DRAWTODC, dc, MAKELONG(40, 30));
  // Starting at -1 makes the zeros below prove that the origin was really read.
  POINT origin{-1, -1};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  EXPECT_NE(GetPixel(dc, 40 + 5 + 4, 30 + 10), 0xFFFFFFu);  // the first character, moved by (40, 30)
  // The same spot without the offset stays white, so the text was moved and not drawn twice.
  EXPECT_EQ(GetPixel(dc, 5 + 4, 10), 0xFFFFFFu);
}

TEST_F(DrawEditorTest, ASelectionFromAboveTheFirstVisibleLineIsInvertedFromTheTop) {
  const HWND hwnd = MakeEditor(true, 300, 100);
  SetText(hwnd, Lines(20));
  SendMessageW(hwnd, FEM_SETCOLUMNS, 3, 0);
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  TDrawEditor& editor = Display(hwnd);
  ASSERT_EQ(editor.State().Lines.TopLine, 2);
  DibCanvas canvas(300, 100);
  const HDC dc = canvas.dc();
  editor.InvertRange(dc, 0, 3 * 8);  // lines 0 to 7: the first column and one line of the second
  EXPECT_EQ(GetPixel(dc, 6, 10), 0u);
  EXPECT_EQ(GetPixel(dc, 6, 90), 0u);
  EXPECT_EQ(GetPixel(dc, editor.ColumnStep + 6, 10), 0u);
  EXPECT_EQ(GetPixel(dc, editor.ColumnStep + 6, 30), 0xFFFFFFu);
}

TEST_F(DrawEditorTest, TypingChangesNothing) {
  const HWND hwnd = MakeEditor(true);
  SetText(hwnd, u"abc");
  Notices().clear();
  SendMessageW(hwnd, WM_CHAR, 'x', 0);
  SendMessageW(hwnd, WM_KEYDOWN, 'X', 0);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETTEXTLENGTH, 0, 0), 3);
  // The keys are not passed on to the host either; the notices from setting the text were cleared
  // above.
  EXPECT_EQ(Count(FEN_KEYDOWN), 0);
}

TEST_F(DrawEditorTest, BackgroundIsPaintedByTheHost) {
  const HWND hwnd = MakeEditor(true, 120, 60);
  SetText(hwnd, u"abc");
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETBACKBITMAP, 0, 0), 0);
  // The host's painting is set up before the bitmap is requested, so it can answer the first
  // FEN_DRAWBACK. The rectangle covers the bitmap, which is one pixel larger each way than the 120
  // by 60 window.
  PaintBackOnDrawBack(0x00FF00, RECT{0, 0, 121, 61});
  SendMessageW(hwnd, FEM_SETBACKNEEDED, 1, 0);
  EXPECT_NE(SendMessageW(hwnd, FEM_GETBACKBITMAP, 0, 0), 0);
  EXPECT_GE(Count(FEN_DRAWBACK), 1);
  // Every request to paint the background must be followed by its closing notice, however many
  // repaints there were.
  EXPECT_EQ(Count(FEN_DRAWBACK), Count(FEN_POSTDRAWBACK));
  auto* back = reinterpret_cast<TBackBitmap*>(SendMessageW(hwnd, FEM_GETBACKBITMAPOBJ, 0, 0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width, 121);
  EXPECT_EQ(back->Height, 61);
  EXPECT_EQ(GetPixel(back->Dc(), 100, 50), 0x00FF00u);  // transparent over the host's background
  EXPECT_NE(GetPixel(back->Dc(), 5 + 4, 10), 0x00FF00u);
  // Hidden, the bitmap goes; shown again it comes back.
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETBACKBITMAP, 0, 0), 0);
  ShowWindow(hwnd, SW_SHOW);
  EXPECT_NE(SendMessageW(hwnd, FEM_GETBACKBITMAP, 0, 0), 0);
}

TEST_F(DrawEditorTest, KeysScrollTheColumns) {
  const HWND hwnd = MakeEditor(true, 300, 100);
  SetText(hwnd, Lines(30));
  TDrawEditor& editor = Display(hwnd);
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(editor.State().Lines.TopLine, 1);
  SendMessageW(hwnd, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(editor.State().Lines.TopLine, 27);
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(editor.State().Lines.TopLine, 27);
  SendMessageW(hwnd, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(editor.State().Lines.TopLine, 0);
}

}  // namespace
}  // namespace vxedit

namespace vxedit {
namespace {

TEST_F(DrawEditorTest, ShowsADocumentImageFromMemory) {
  const HWND source = MakeEditor(false);
  SetText(source, u"first paragraph\r\nsecond paragraph");
  const auto image = HGLOBAL(SendMessageW(source, FEM_SAVETOMEMORY, 0, 0));
  ASSERT_NE(image, 0u);
  EXPECT_EQ(GlobalSize(image), SIZE_T(SendMessageW(source, FEM_GETDOCSIZE, 0, 0)));

  const HWND display = MakeEditor(true, 300, 100);
  Notices().clear();
  SendMessageW(display, FEM_LOADFROMMEMORY, 0, LPARAM(image));
  // 15 characters, 2 for the break and 16 more make 33.
  EXPECT_EQ(SendMessageW(display, FEM_GETTEXTLENGTH, 0, 0), 33);
  EXPECT_EQ(Display(display).State().Lines.Count(), 2);
  EXPECT_EQ(Count(FEN_FORMATCHANGED), 1);
  // Loading replaces the document but does not count as a modification.
  EXPECT_EQ(SendMessageW(display, FEM_GETMODIFIED, 0, 0), 0);
  // Loading leaves the block with the caller, who still has to free it.
  GlobalFree(image);
}

TEST_F(DrawEditorTest, DamagedImagesChangeNothing) {
  const HWND source = MakeEditor(false);
  SetText(source, u"kept text");
  const auto image = HGLOBAL(SendMessageW(source, FEM_SAVETOMEMORY, 0, 0));
  ASSERT_NE(image, 0u);
  const SIZE_T size = GlobalSize(image);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(image));
  // A copy outlives the block, so it can be freed at once and the image cut short below.
  const std::vector<BYTE> whole(bytes, bytes + size);
  GlobalUnlock(image);
  GlobalFree(image);

  const HWND display = MakeEditor(true, 300, 100);
  SetText(display, u"shown");
  const auto load = [&](const std::vector<BYTE>& content) {
    // A movable block of zero bytes has no memory to lock, so at least one byte is requested.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, content.empty() ? 1 : content.size());
    std::copy(content.begin(), content.end(), static_cast<BYTE*>(GlobalLock(block)));
    GlobalUnlock(block);
    SendMessageW(display, FEM_LOADFROMMEMORY, 0, LPARAM(block));
    GlobalFree(block);
  };
  load(std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)));  // truncated
  load(std::vector<BYTE>(64, 0xA5));                                                         // garbage
  SendMessageW(display, FEM_LOADFROMMEMORY, 0, 0);                                           // no block
  // Still the 5 characters of "shown": an image that cannot be read must be turned down before the
  // present text is touched.
  EXPECT_EQ(SendMessageW(display, FEM_GETTEXTLENGTH, 0, 0), 5);
  EXPECT_EQ(SendMessageW(display, FEM_LOADFILE, 0, LPARAM("/nonexistent/none.ydf")), 0);
  EXPECT_EQ(SendMessageW(display, FEM_GETTEXTLENGTH, 0, 0), 5);
}

}  // namespace
}  // namespace vxedit
