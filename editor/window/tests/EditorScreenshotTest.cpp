// The editor's windows as pictures: tabs with leaders, a bullet, a
// justified paragraph, a shaded box with its shadow and marked text, in a
// formatted window (with a floating drawing) and in two display columns over a host background;
// and floating drawings and a picture with an alpha plane in three display columns.
#include <gtest/gtest.h>

#include "editor/objects/ImageObjects.h"
#include "editor/window/DrawEditor.h"
#include "platform/headless/Headless.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/graphics/DexStrips.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace vxedit {
namespace {

// The tests set the text first and compare the pixels last. FormatParagraphs walks the paragraphs
// that SetText has made, so it has to run after it.
class EditorScreenshotTest : public EditorWindowTest {
 protected:
  // One format a paragraph, in text order.
  void FormatParagraphs(HWND hwnd) {
    TFormatEditor& editor = Editor(hwnd);
    TEditorParagraphs& paragraphs = editor.State().Document.Paragraphs;
    // A copy by value, taken before formats are added to the list. The variants below start from
    // it and differ from it just in the fields set here.
    const TParagraphFormat plain = paragraphs.GetItem(0)->Format;

    TParagraphFormat tabs = plain;
    AddTabStop(tabs.Tabs, 0, 1, 1.5);  // left, dots
    AddTabStop(tabs.Tabs, 2, 2, 2.8);  // right, dashes
    TParagraphFormat bullet = plain;
    bullet.Bullet.On = 1;
    // The negative first-line indent cancels the left one, 0.3 - 0.3 = 0, so the bullet hangs to
    // the left of the text.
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

    // Entry i here and in alignments belongs to paragraph i of kText. A paragraph added to the
    // text needs an entry in both arrays and a higher loop bound. Alignment 3 falls on the
    // justified sentence, 1 on the boxed word.
    const TParagraphFormat formats[] = {tabs, bullet, plain, box, plain};
    const BYTE alignments[] = {0, 0, 3, 1, 0};
    DWORD position = 0;
    for (int i = 0; i < 5; ++i) {
      const int index = paragraphs.Add(formats[i]);
      paragraphs.SetFormatIndex(position, BYTE(index));
      paragraphs.SetAlignment(position, alignments[i]);
      // The end of one paragraph serves as the start of the next: "Name\tpage\t12" and its line
      // break take 14 characters, so the bullet paragraph is reached at 14.
      position = paragraphs.ParagraphEnd(position);
    }
    // The paragraphs were changed directly in the document, so the window has to be told to lay
    // them out again.
    SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  }

  static constexpr char16_t kText[] =
      u"Name\tpage\t12\r\n"
      u"Bullet item\r\n"
      u"Justified text spreads its words over the whole line width.\r\n"
      u"Boxed\r\n"
      u"Marked words";

  // Call this last in a test: a failed ASSERT or GTEST_SKIP leaves this helper but not the test
  // that called it.
  void ExpectReference(HWND hwnd, const std::string& name) {
    // Messages still waiting are handled first, so that the pixels show the window after its
    // pending work.
    vxheadless::PumpMessages();
    const Surface* pixels = vxheadless::WindowPixels(hwnd);
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir(), kTextEdges);
    // When the comparison wrote the picture there was nothing to compare with, so the test counts
    // as skipped, not as passed.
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
  TObjectItem* drawing = Editor(hwnd).State().Objects.InsertDrawing(RECT{0, 0, 60, 40}, ellipse);
  ASSERT_NE(drawing, nullptr);
  // These fields are set after the drawing is inserted, so the text flows round it only after the
  // reformat below. Anchor 0 ties it to the first character.
  drawing->Info.InFlow = 1;
  drawing->Info.Side = 1;
  drawing->Info.LeftDistance = 0;
  drawing->Info.Anchor = 0;
  SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  const LONG length = LONG(SendMessageW(hwnd, FEM_GETTEXTLENGTH, 0, 0));
  // "Marked words" is 12 characters long, so length - 12 is the M and length - 7 the d of
  // "Marked". Counting from the end keeps the range right when earlier paragraphs change.
  SendMessageW(hwnd, FEM_MARKRANGE, length - 12, length - 7);
  ExpectReference(hwnd, "formatted-window");
}

TEST_F(EditorScreenshotTest, DisplayColumnsOverTheHostBackground) {
  const HWND hwnd = MakeEditor(true, 320, 120);
  SetText(hwnd, kText, "Arial", 10);
  FormatParagraphs(hwnd);
  PaintBackOnDrawBack(0xE0F0E0, RECT{0, 0, 400, 400});
  SendMessageW(hwnd, FEM_SETLINEBETWEEN, 1, 0x808080);
  SendMessageW(hwnd, FEM_SETCOLUMNS, 2, 0);
  SendMessageW(hwnd, FEM_SETBACKNEEDED, 1, 0);
  // The size is the one the window already has. The message is sent by hand so that the size
  // handling runs with two columns in force.
  SendMessageW(hwnd, WM_SIZE, 0, MAKELONG(320, 120));
  ExpectReference(hwnd, "display-columns");
}

TEST_F(EditorScreenshotTest, DisplayColumnsWithFloatingObjects) {
  const HWND hwnd = MakeEditor(true, 480, 160);
  SetText(hwnd,
          u"Floating objects stand beside the text of their own column, and the text flows around them "
          u"as it does on a page. Each column starts where the one before it ran out of room.\r\n"
          u"A picture with an alpha plane lets the host's background show through its clear part, "
          u"so the cells of the strip stand apart on the green. The lines beside it are shorter, "
          u"and below it they take the whole width of the column again.\r\n"
          u"The last column holds a box on its right side and the words run beside it to the end "
          u"of the document, which stops here.",
          "VX Test Fixed", 10);
  TFormatEditor& editor = Editor(hwnd);
  // The anchors passed here are text positions. The paragraphs start at 0, 174 and 406, so 20, 200
  // and 470 put one object in each; changing the text can move an anchor into another paragraph.
  const auto floatAt = [](TObjectItem* object, BYTE side, LONG anchor) {
    object->Info.Floating = 1;
    object->Info.InFlow = 1;
    object->Info.Side = side;
    object->Info.Anchor = anchor;
  };
  TDrawingData ellipse;
  ellipse.Shape = SHAPE_ELLIPSE;
  ellipse.Filled = 1;
  ellipse.FillColor = 0x80C0FF;
  floatAt(editor.State().Objects.InsertDrawing(RECT{0, 0, 50, 36}, ellipse), 0, 20);
  TDrawingData box;
  box.Shape = SHAPE_RECTANGLE;
  box.Filled = 1;
  box.FillColor = 0xFF8040;
  floatAt(editor.State().Objects.InsertDrawing(RECT{0, 0, 40, 40}, box), 1, 470);
  // Three cells of 24 pixels, each clear in its first 8 columns.
  const std::vector<BYTE> dex = SolidCellStrip({0x2040C0, 0x20A040, 0xC04020}, 24, 8);
  // No insert call makes the picture, so the test does the steps itself: an id not yet used by the
  // two drawings, then the data, then the placing, and Add at the end.
  auto* picture = new TDEXObject(editor.State().Objects.Settings);
  picture->Info.Id = editor.State().Objects.NextFreeId();
  ASSERT_TRUE(picture->LoadData(dex));
  floatAt(picture, 0, 200);
  editor.State().Objects.Add(picture);
  PaintBackOnDrawBack(0xE0F0E0, RECT{0, 0, 481, 161});
  SendMessageW(hwnd, FEM_SETLINEBETWEEN, 1, 0x808080);
  SendMessageW(hwnd, FEM_SETCOLUMNS, 3, 0);
  SendMessageW(hwnd, FEM_SETBACKNEEDED, 1, 0);
  // One layout after the objects and the column count are set, since the objects' fields were
  // written directly.
  SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  ExpectReference(hwnd, "display-floating-objects");
}

}  // namespace
}  // namespace vxedit
