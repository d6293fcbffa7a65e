// The text box dialog: its starting format, the size and margins checks,
// the height measured on entering, the frame controls and the text block.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "editor/dialogs/drawing/TextDlg.h"
#include "editor/dialogs/fonts/SelFontDlgW.h"
#include "editor/model/EditorFonts.h"
#include "foundation/widetext/FontToolW.h"
#include "graphics/formats/PackedDib.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

// Blue is the third byte of a COLORREF.
constexpr COLORREF kBlue = 0xFF0000;

// Each test starts from the format the library starts with.
class TextDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Must be set before a form is constructed. At 96 DPI an object has to leave more than 48 of
    // the 600 pixels free.
    ObjectTextArea() = {600, 400, 96, 96};
    vxheadless::ClearShownMessageBoxes();
  }
  void TearDown() override {
    // OK in the insert and edit dialogs stores the box's format as the next starting format, so
    // the saved one is put back after each test.
    StartingTextBoxFormat() = first_;
    DialogTest::TearDown();
  }
  TTextBoxData first_ = StartingTextBoxFormat();
};

// Builds a block from raw bytes, so that a test can end it without a zero or in the middle of a
// character.
HGLOBAL BlockOf(std::initializer_list<BYTE> bytes) { return BlockOfBytes(std::vector<BYTE>(bytes)); }

TEST_F(TextDlgTest, ANewBoxStartsWithTheLastBoxsFormat) {
  {
    TTextFrm form(nullptr);
    EXPECT_STREQ(form.Format().Format.FaceName, "Times New Roman");
    EXPECT_EQ(form.Format().Format.Size, 12);
    EXPECT_EQ(form.Format().Format.ShadowColor, 0u);
    EXPECT_EQ(form.Format().Filled, 1);
    EXPECT_EQ(form.Format().FillColor, 0xFFFFFFu);
    EXPECT_EQ(form.Format().FrameStyle, 0);
    EXPECT_FALSE(form.chkFrame->Checked());
    // No frame is style 0 and no selected row. Otherwise the style is the row plus one.
    EXPECT_EQ(form.lstFrame->ItemIndex(), -1);
  }
  WhileOpen<TTextFrm>([](TTextFrm& form) {
    form.LoadText(u"Hello");
    form.lstFrame->SetItemIndex(3);
    // Setting the row or colour from code is followed by the handler call that a user's click
    // would bring.
    form.lstFrame->OnClick(form.lstFrame);
    form.ccFrame->SetSelColor(kBlue);
    form.ccFrame->OnClick(form.ccFrame);
    form.Layout.edWidth->SetValue(100);
    form.Layout.edHeight->SetValue(40);
    form.cmdOK->OnClick(form.cmdOK);
  });
  TObjectInfo header;
  TTextBoxData format;
  HGLOBAL text = 0;
  ASSERT_TRUE(InsertTextBoxDialog(header, format, text));
  // Row 3 gives style 3 + 1 = 4.
  EXPECT_EQ(format.FrameStyle, 4);
  EXPECT_EQ(format.FrameColor, kBlue);
  EXPECT_EQ(TextOfBlock(text), u"Hello");
  // A movable block handed over unlocked: the text, its zero and two more zero bytes.
  EXPECT_EQ(GlobalSize(text), SIZE_T(2 * 5 + 4));
  // The low byte of GlobalFlags is the lock count. It must be 0, or the caller would be given a
  // block that is still locked.
  EXPECT_EQ(GlobalFlags(text) & 0xFF, 0u);
  GlobalFree(text);
  EXPECT_EQ(header.Kind, OBJ_TEXTBOX);
  EXPECT_EQ(header.DataSize, 96u);
  EXPECT_EQ(header.Floating, 1);
  EXPECT_EQ(header.InFlow, 1);
  EXPECT_EQ(header.Side, 0);
  EXPECT_DOUBLE_EQ(header.LeftDistance, 2.0);
  EXPECT_EQ(header.Width, 100);
  EXPECT_EQ(header.Height, 40);

  // A form made after the OK starts with the stored frame, and its check box and list have to show
  // it too.
  TTextFrm next(nullptr);
  EXPECT_EQ(next.Format().FrameStyle, 4);
  EXPECT_EQ(next.Format().FrameColor, kBlue);
  EXPECT_TRUE(next.chkFrame->Checked());
  EXPECT_EQ(next.lstFrame->ItemIndex(), 3);
}

// Each side is tried one pixel short while the other is large enough, then both exactly at the
// limit of 16.
TEST_F(TextDlgTest, BothSidesMustBeAtLeastSixteen) {
  const struct {
    int width, height;
    bool accepted;
  } kCases[] = {{15, 40, false}, {40, 15, false}, {16, 16, true}};
  for (const auto& c : kCases) {
    vxheadless::ClearShownMessageBoxes();
    TTextFrm form(nullptr);
    form.Layout.edWidth->SetValue(c.width);
    form.Layout.edHeight->SetValue(c.height);
    EXPECT_EQ(form.Accept(), c.accepted) << c.width << " x " << c.height;
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text,
                u"Please specify the width and the height of textbox!");
      // The size message is an error, whereas the margins message in the next test is a warning.
      EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].type, MB_ICONERROR);
    }
  }
}

TEST_F(TextDlgTest, TheMarginsAreCheckedEvenWithoutWrap) {
  TTextFrm form(nullptr);
  form.Layout.chkWrap->SetChecked(false);
  // 600 - 560 leaves 40 pixels, short of the required 48 even before distances. The 540 tried next
  // leaves 60, which is enough with the small starting distances.
  form.Layout.edWidth->SetValue(560);
  form.Layout.edHeight->SetValue(40);
  EXPECT_FALSE(form.Accept());
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].type, MB_ICONWARNING);
  form.Layout.edWidth->SetValue(540);
  EXPECT_TRUE(form.Accept());
  EXPECT_EQ(form.Header().InFlow, 0);
}

TEST_F(TextDlgTest, EnteringAnEmptyHeightMeasuresTheWrappedText) {
  const std::u16string text = u"A text box holds a short text that wraps over several lines";
  TTextFrm form(nullptr);
  form.LoadText(text);
  form.Layout.edWidth->SetValue(200);
  // A height of 0 counts as empty and is what makes HeightEnter measure.
  form.Layout.edHeight->SetValue(0);
  form.HeightEnter();
  // The expected height is measured independently, with a font made from the form's own format and
  // the same width of 200.
  const auto font =
      std::unique_ptr<TFontItem>(TFontItem::CreateFromFormat(TEditorContext{}, form.Format().Format));
  const HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, font->Font);
  // The bottom starts at 0 and receives the height of the wrapped text from the measuring call.
  RECT measured{0, 0, 200, 0};
  DrawWrappedTextW(dc, measured, text.data(), int(text.size()) - 1, kAlignMeasure, 0, 0, 0, 0);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The old font goes back before the context is released and before the font item is destroyed at
  // the end of the test; GDI cannot properly delete a font that is still selected.
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  // More than one line high proves that the text did wrap at 200 pixels; a single line would not
  // test the wrapping.
  ASSERT_GT(measured.bottom, metrics.tmHeight);
  // The dialog adds 16 pixels to the measured height.
  EXPECT_EQ(int(form.Layout.edHeight->GetValue()), measured.bottom + 16);
  // A height already entered, or no width, is left alone.
  form.Layout.edHeight->SetValue(30);
  form.HeightEnter();
  EXPECT_EQ(int(form.Layout.edHeight->GetValue()), 30);
  form.Layout.edWidth->SetValue(0);
  form.Layout.edHeight->SetValue(0);
  form.HeightEnter();
  EXPECT_EQ(int(form.Layout.edHeight->GetValue()), 0);
}

TEST_F(TextDlgTest, TheFrameCheckAndListFollowEachOther) {
  TTextFrm form(nullptr);
  form.chkFrame->SetChecked(true);
  // Checking the box selects the first row and style 1; unchecking it below clears both.
  EXPECT_EQ(form.Format().FrameStyle, 1);
  EXPECT_EQ(form.lstFrame->ItemIndex(), 0);
  form.lstFrame->SetItemIndex(9);
  form.lstFrame->OnClick(form.lstFrame);
  EXPECT_EQ(form.Format().FrameStyle, 10);
  form.chkFrame->SetChecked(false);
  EXPECT_EQ(form.Format().FrameStyle, 0);
  EXPECT_EQ(form.lstFrame->ItemIndex(), -1);
  form.lstFrame->SetItemIndex(2);
  form.lstFrame->OnClick(form.lstFrame);
  // A click on a row while the frame is off turns the check box on again, and the clicked row wins
  // over the default of row 0: row 2 gives style 3.
  EXPECT_TRUE(form.chkFrame->Checked());
  EXPECT_EQ(form.Format().FrameStyle, 3);
  form.rbAlign[3]->SetChecked(true);
  // The stored alignment is the index of the radio button, here 3 for justified.
  EXPECT_EQ(form.Format().Alignment, 3);
  form.chkFill->SetChecked(false);
  EXPECT_EQ(form.Format().Filled, 0);
}

TEST_F(TextDlgTest, TheFormatButtonEditsTheCharacterFormatOnOk) {
  // An empty text box shows the face name as the sample, otherwise its own text is shown. The last
  // case cancels, so the size must stay 12.
  const struct {
    std::u16string text;
    std::u16string shown;
    bool ok;
  } kCases[] = {{u"", u"Times New Roman", true}, {u"Chữ", u"Chữ", true}, {u"x", u"x", false}};
  for (const auto& c : kCases) {
    TTextFrm form(nullptr);
    form.LoadText(c.text);
    // The action is set up first because FormatClick does not return until the font dialog has
    // closed.
    WhileOpen<TSelFontDlgW>([&c](TSelFontDlgW& dialog) {
      TFontSelector& selector = *dialog.Selector();
      EXPECT_EQ(selector.DisplayTextW(), c.shown);
      EXPECT_EQ(selector.FontSize(), 12);
      // The row is looked up by its text, so the test does not depend on where 20 stands in the
      // list.
      selector.SizeList()->SetItemIndex(selector.SizeList()->Items()->IndexOf("20"));
      selector.SizeList()->OnClick(selector.SizeList());
      (c.ok ? dialog.OkButton() : dialog.CancelButton())->Click();
    });
    form.FormatClick();
    EXPECT_EQ(form.Format().Format.Size, c.ok ? 20 : 12);
    EXPECT_STREQ(form.Format().Format.FaceName, "Times New Roman");
  }
}

// A caller's record of a huge size and scale is bounded on loading, and
// the Format button opens the font form at the largest size offered.
TEST_F(TextDlgTest, ACallersHugeFormatIsBoundedAndFormatsAtTheLargestSize) {
  TTextBoxData huge = StartingTextBoxFormat();
  // 32767 is the largest signed 16-bit value.
  huge.Format.Size = 32767;
  huge.Format.Scale = 32767;
  TTextFrm form(nullptr);
  form.LoadFormat(huge);
  EXPECT_EQ(form.Format().Format.Size, kMaxPointSize);
  EXPECT_EQ(form.Format().Format.Scale, kMaxScale);
  WhileOpen<TSelFontDlgW>([](TSelFontDlgW& dialog) {
    EXPECT_EQ(dialog.Selector()->FontSize(), TFontSelector::kMaxPoints);
    dialog.OkButton()->Click();
  });
  form.FormatClick();
  // OK with the size left alone gives back the bounded size and scale that were loaded.
  EXPECT_EQ(form.Format().Format.Size, kMaxPointSize);
  EXPECT_EQ(form.Format().Format.Scale, kMaxScale);
}

TEST_F(TextDlgTest, EditingToAnEmptyTextFreesTheOldBlock) {
  WhileOpen<TTextFrm>([](TTextFrm& form) {
    EXPECT_EQ(form.Text(), u"old");
    // The header asks for side 1, but the dialog does not show the right side as chosen.
    EXPECT_FALSE(form.Layout.rbRight->Checked());
    form.LoadText(u"");
    form.cmdOK->OnClick(form.cmdOK);
  });
  TObjectInfo header;
  header.Kind = OBJ_TEXTBOX;
  header.Width = 80;
  header.Height = 30;
  header.Side = 1;
  header.Anchor = 9;
  TTextBoxData format = StartingTextBoxFormat();
  format.Alignment = 2;
  HGLOBAL text = NewTextBlock(u"old");
  // The handle is kept apart because the dialog replaces the caller's variable with 0.
  const HGLOBAL old = text;
  ASSERT_TRUE(EditTextBoxDialog(header, format, text));
  EXPECT_EQ(text, HGLOBAL(0));
  // Locking a freed handle fails, which shows that the old block was released and not merely
  // forgotten.
  EXPECT_EQ(GlobalLock(old), nullptr);
  EXPECT_EQ(header.Side, 0);
  // The side is reset to 0 while the anchor, which the dialog does not edit, passes through.
  EXPECT_EQ(header.Anchor, 9);
  // Editing an existing box also sets the format for the next new one.
  EXPECT_EQ(StartingTextBoxFormat().Alignment, 2);
}

TEST_F(TextDlgTest, CancelKeepsTheCallersBlock) {
  WhileOpen<TTextFrm>([](TTextFrm& form) {
    form.LoadText(u"changed");
    form.SetModalResult(mrCancel);
  });
  TObjectInfo header;
  TTextBoxData format;
  HGLOBAL text = NewTextBlock(u"kept");
  EXPECT_FALSE(EditTextBoxDialog(header, format, text));
  // After a cancel the handle and its characters are unchanged and the caller still has to free
  // the block.
  EXPECT_EQ(TextOfBlock(text), u"kept");
  GlobalFree(text);
}

// Characters are two bytes, low byte first: 0x41, 0x1E is U+1E41. A lone last byte is dropped, a
// leading FF FE stays in the text as U+FEFF, and an empty block or a handle that names no block
// gives an empty text.
TEST_F(TextDlgTest, TextBlocksAreReadWithinTheirSize) {
  const struct {
    HGLOBAL block;
    std::u16string text;
  } kCases[] = {
      {BlockOf({'a', 0, 'b', 0, 0, 0, 0, 0}), u"ab"},
      // Cut off before its zero, and in the middle of a character.
      {BlockOf({'a', 0, 'b', 0, 'c'}), u"ab"},
      {BlockOf({0xFF, 0xFE, 0x41, 0x1E, 0, 0, 'x', 0}), u"\uFEFFṁ"},
      {BlockOf({}), u""},
      {HGLOBAL(0x7FFF0000), u""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TextOfBlock(c.block), c.text);
    GlobalFree(c.block);
  }
  // An empty text has no block at all, so callers must accept 0 as a valid result.
  EXPECT_EQ(NewTextBlock(u""), HGLOBAL(0));
}

TEST_F(TextDlgTest, LooksLikeItsReference) {
  TTextFrm form(nullptr);
  TTextBoxData format = StartingTextBoxFormat();
  format.Format.SetFace("VX Test Fixed");
  format.FrameStyle = 2;
  format.FrameColor = kBlue;
  format.FillColor = 0xE0FFFF;
  format.Alignment = 1;
  form.LoadFormat(format);
  form.LoadText(u"Xin chào các bạn");
  ExpectLooksLikeReference(form, "textbox-dialog");
  TObjectInfo header;
  header.Width = 200;
  header.Height = 90;
  header.InFlow = 0;
  form.LoadHeader(header);
  // Page 1 is the layout page. It is compared after loading a header with wrap off, so the
  // reference shows that state.
  form.pcPages->SetActivePage(form.pcPages->Pages(1));
  ExpectLooksLikeReference(form, "textbox-dialog-layout");
}

}  // namespace
}  // namespace vxedit
