// The editor's windows as pictures: tabs with leaders, a bullet, a
// justified paragraph, a shaded box with its shadow and marked text, in a
// formatted window (with a floating drawing) and in two display columns over a host background.
#include <gtest/gtest.h>

#include "DrawEditor.h"
#include "EditorWindowFixture.h"
#include "Headless.h"
#include "ScreenshotCompare.h"

namespace vxedit {
namespace {

class EditorScreenshotTest : public EditorWindowTest {
 protected:
  // One format a paragraph, in text order.
  void FormatParagraphs(HWND hwnd) {
    TFormatEditor& editor = Editor(hwnd);
    TEditorParagraphs& paragraphs = editor.Document.Paragraphs;
    const TParagraphFormat plain = paragraphs.GetItem(0)->Format;

    TParagraphFormat tabs = plain;
    AddTabStop(tabs.Tabs, 0, 1, 1.5);  // left, dots
    AddTabStop(tabs.Tabs, 2, 2, 2.8);  // right, dashes
    TParagraphFormat bullet = plain;
    bullet.Bullet.On = 1;
    bullet.LeftIndent = 0.3;
    bullet.FirstIndent = -0.3;
    TParagraphFormat box = plain;
    for (TBorderLine& line : box.Borders) {
      line.Style = 0x21;  // a single line, boxed, with a shadow
      line.Distance = 2;
    }
    box.Shading = 0xC0FFFF;
    box.LeftIndent = 0.2;
    box.RightIndent = 0.2;
    box.SpaceBefore = 4;
    box.SpaceAfter = 4;

    const TParagraphFormat formats[] = {tabs, bullet, plain, box, plain};
    const BYTE alignments[] = {0, 0, 3, 1, 0};
    DWORD position = 0;
    for (int i = 0; i < 5; ++i) {
      const int index = paragraphs.Add(formats[i]);
      paragraphs.SetFormatIndex(position, BYTE(index));
      paragraphs.SetAlignment(position, alignments[i]);
      position = paragraphs.ParagraphEnd(position);
    }
    SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  }

  static constexpr char16_t kText[] =
      u"Name\tpage\t12\r\n"
      u"Bullet item\r\n"
      u"Justified text spreads its words over the whole line width.\r\n"
      u"Boxed\r\n"
      u"Marked words";

  void ExpectReference(HWND hwnd, const std::string& name) {
    vxheadless::PumpMessages();
    const Surface* pixels = vxheadless::WindowPixels(hwnd);
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir());
    if (result.written) GTEST_SKIP() << result.failure;
    EXPECT_EQ(result.failure, "");
  }
};

TEST_F(EditorScreenshotTest, FormattedWindow) {
  const HWND hwnd = MakeEditor(false, 320, 200);
  SetText(hwnd, kText, "Arial", 10);
  FormatParagraphs(hwnd);
  // A filled ellipse floating at the right of the first lines.
  TDrawingData ellipse;
  ellipse.Shape = SHAPE_ELLIPSE;
  ellipse.Filled = 1;
  ellipse.FillColor = 0x80C0FF;
  TObjectItem* drawing = Editor(hwnd).Objects.InsertDrawing(RECT{0, 0, 60, 40}, ellipse);
  ASSERT_NE(drawing, nullptr);
  drawing->Info.InFlow = 1;
  drawing->Info.Side = 1;
  drawing->Info.LeftDistance = 0;
  drawing->Info.Anchor = 0;
  SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  const LONG length = LONG(SendMessageW(hwnd, FEM_GETTEXTLENGTH, 0, 0));
  SendMessageW(hwnd, FEM_MARKRANGE, length - 12, length - 7);
  ExpectReference(hwnd, "formatted-window");
}

TEST_F(EditorScreenshotTest, DisplayColumnsOverTheHostBackground) {
  const HWND hwnd = MakeEditor(true, 320, 120);
  SetText(hwnd, kText, "Arial", 10);
  FormatParagraphs(hwnd);
  OnNotice() = [](UINT code, WPARAM wParam, LPARAM) {
    if (code != FEN_DRAWBACK) return;
    const HBRUSH back = CreateSolidBrush(0xE0F0E0);
    const RECT all{0, 0, 400, 400};
    FillRect(HDC(wParam), &all, back);
    DeleteObject(back);
  };
  SendMessageW(hwnd, FEM_SETLINEBETWEEN, 1, 0x808080);
  SendMessageW(hwnd, FEM_SETCOLUMNS, 2, 0);
  SendMessageW(hwnd, FEM_SETBACKNEEDED, 1, 0);
  SendMessageW(hwnd, WM_SIZE, 0, MAKELONG(320, 120));
  ExpectReference(hwnd, "display-columns");
}

}  // namespace
}  // namespace vxedit
