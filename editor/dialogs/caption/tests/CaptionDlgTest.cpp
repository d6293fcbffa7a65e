/*
 * Checks the drop cap dialog from the outside: a TCaptionFrm is built on the Letter text area, its
 * controls are set, and its handlers are called as a click would call them. The tests then read
 * the header and data records the form holds, or the pixels and message boxes it produced. Dialogs
 * that run modally are answered through WhileOpen, which has to be set up before the blocking
 * call. The loops run the same edits with Cancel and with OK, so that a difference in the result
 * can come only from the answer.
 */
#include "editor/dialogs/caption/CaptionDlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/fonts/SelFontDlgW.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/ShownPixels.h"

namespace vxedit {
namespace {

// The text area of a Letter page with one-inch margins on the screen.

class CaptionDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The list of shown boxes is held outside the fixture, so a test that counts them must start
    // from an emptied list.
    vxheadless::ClearShownMessageBoxes();
  }
  // The preview's colour at a point of the panel.
  static COLORREF PreviewPixel(TCaptionFrm& form, int x, int y) {
    // ShownPixel is given a point of the form, so the panel's own position is added to the
    // panel-relative one.
    return ShownPixel(form, form.Handle(), {form.panPreview->Left() + x, form.panPreview->Top() + y});
  }
  // A header that differs from a new one, so that a load which did nothing would show. The 6.5 has
  // a fraction and so also catches rounding to whole points.
  static TObjectInfo EditedHeader() {
    TObjectInfo header = NewCaptionHeader();
    header.Id = 9;
    header.LeftDistance = 4;
    header.BottomDistance = 6.5;
    return header;
  }
  static TCaptionData EditedData() {
    TCaptionData data = NewCaptionData();
    data.Character = u'é';
    data.Format.SetFace("VX Test Fixed");
    // Green reads the same whether red or blue comes first, as both are 0.
    data.Background = 0x00FF00;
    data.Transparent = 0;
    return data;
  }
};

// Compares two headers through their written form. A difference in a field that WriteObjectInfo
// writes makes the arrays differ, while padding bytes in the structs cannot.
bool SameRecords(const TObjectInfo& a, const TObjectInfo& b) {
  std::array<BYTE, kObjectInfoSize> left{}, right{};
  WriteObjectInfo(a, left.data());
  WriteObjectInfo(b, right.data());
  return left == right;
}

TEST_F(CaptionDlgTest, ANewDropCapStartsWithTheDefaults) {
  TCaptionFrm form(nullptr, kLetterTextArea);
  const TObjectInfo& header = form.Header();
  EXPECT_EQ(header.Kind, OBJ_CAPTION);
  EXPECT_EQ(header.Floating, 1);
  EXPECT_EQ(header.Side, 0);
  EXPECT_EQ(header.InFlow, 1);
  const TCaptionData& data = form.Data();
  EXPECT_EQ(data.Character, u'A');
  EXPECT_STREQ(data.Format.FaceName, "Times New Roman");
  EXPECT_EQ(data.Format.Size, 20);
  EXPECT_EQ(data.Format.ShadowOffset, 0);
  EXPECT_EQ(data.Format.ShadowColor, RGB(128, 128, 128));
  EXPECT_EQ(data.Format.Scale, 100);
  EXPECT_EQ(data.Background, RGB(255, 255, 255));
  EXPECT_EQ(data.Transparent, 1);
  EXPECT_EQ(form.Chars->SelChar(), 'A');
  EXPECT_TRUE(form.ckTransparent->Checked());
  // Two decimals, so that a stored 6.5 is not rounded by an OK.
  EXPECT_EQ(form.edLeft->Text(), "2.00 pts");
  // Distances reach across the text area at most: 624 pixels are 468 points.
  EXPECT_FLOAT_EQ(form.edRight->Max(), 468);
  // Nine of the page's eleven inches lie between the margins, and 9 x 72 is 648 points.
  EXPECT_FLOAT_EQ(form.edBottom->Max(), 648);
}

// Both records are loaded into one form, and each value is read back from the control that shows
// it. The face has to reach the character map and the edit alike.
TEST_F(CaptionDlgTest, EditingShowsBothRecords) {
  TCaptionFrm form(nullptr, kLetterTextArea);
  form.LoadRecords(EditedHeader(), EditedData());
  EXPECT_DOUBLE_EQ(form.edLeft->GetValue(), 4);
  EXPECT_DOUBLE_EQ(form.edBottom->GetValue(), 6.5);
  EXPECT_FALSE(form.ckTransparent->Checked());
  EXPECT_EQ(form.bkColor->SelColor(), 0x00FF00u);
  EXPECT_EQ(form.Chars->Font()->Name(), "VX Test Fixed");
  EXPECT_EQ(form.edChar->Font()->Name(), "VX Test Fixed");
  EXPECT_EQ(form.Chars->SelChar(), 0xE9);  // é in the ANSI code page
}

// Only OK writes the records back, with what the dialog shows.
TEST_F(CaptionDlgTest, CancelLeavesBothRecords) {
  for (const TModalResult answer : {mrCancel, mrOk}) {
    // Both records are made anew for each answer, so the OK pass does not start from what the
    // Cancel pass left.
    TObjectInfo header = EditedHeader();
    TCaptionData data = EditedData();
    WhileOpen<TCaptionFrm>([answer](TCaptionFrm& form) {
      form.Chars->SetSelChar('Q');
      // The handler is called explicitly after the control is set, so the test does not depend on
      // whether a set from code raises the event. TransparentClick below is called for the same
      // reason.
      form.MapChange();
      form.edTop->SetValue(12);
      form.ckTransparent->SetChecked(true);
      form.TransparentClick();
      if (answer == mrOk)
        form.OkClick();
      else
        form.SetModalResult(answer);
    });
    // The call returns only when the dialog has closed, so by then the script above has run in
    // full.
    EXPECT_EQ(EditCaptionDialog(kLetterTextArea, header, data), answer == mrOk);
    // The expectation starts as an untouched copy and takes the three edits only for OK. After
    // Cancel the records must therefore equal what went in.
    TObjectInfo expectedHeader = EditedHeader();
    TCaptionData expectedData = EditedData();
    if (answer == mrOk) {
      expectedHeader.TopDistance = 12;
      expectedData.Character = u'Q';
      expectedData.Transparent = 1;
    }
    EXPECT_TRUE(SameRecords(header, expectedHeader)) << answer;
    EXPECT_EQ(data.Character, expectedData.Character) << answer;
    EXPECT_EQ(data.Transparent, expectedData.Transparent) << answer;
    EXPECT_EQ(data.Background, expectedData.Background) << answer;
    EXPECT_STREQ(data.Format.FaceName, expectedData.Format.FaceName) << answer;
  }
}

TEST_F(CaptionDlgTest, TheTypedCharacterIsTakenOnlyWhenThereIsOne) {
  TCaptionFrm form(nullptr, kLetterTextArea);
  // An empty edit has no first character to take, so the letter from the defaults must survive.
  form.edChar->SetTextW(u"");
  form.SetCharClick();
  EXPECT_EQ(form.Data().Character, u'A');
  // Of two typed characters the first is taken. The letter with both its marks is one UTF-16 unit,
  // so it fits the Character field whole.
  form.edChar->SetTextW(u"Ễx");
  form.SetCharClick();
  EXPECT_EQ(form.Data().Character, u'Ễ');
}

// The font dialog shows the character and changes the format only on OK.
TEST_F(CaptionDlgTest, TheFormatButtonEditsTheCharacterFormat) {
  for (const TModalResult answer : {mrCancel, mrOk}) {
    // A new form for each answer keeps the superscript set in one pass out of the other.
    TCaptionFrm form(nullptr, kLetterTextArea);
    form.LoadRecords(NewCaptionHeader(), EditedData());
    WhileOpen<TSelFontDlgW>([answer](TSelFontDlgW& fonts) {
      EXPECT_EQ(fonts.Selector()->DisplayTextW(), u"é");
      EXPECT_STREQ(fonts.Selector()->ExLogFont().LogFont.lfFaceName, "VX Test Fixed");
      fonts.Selector()->Superscript()->SetChecked(true);
      (answer == mrOk ? fonts.OkButton() : fonts.CancelButton())->Click();
    });
    form.FormatClick();
    EXPECT_EQ(form.Data().Format.VertPos, answer == mrOk ? 1 : 0);
    // The size passes through the font dialog and back on OK, and must still be 20 points
    // afterwards.
    EXPECT_EQ(form.Data().Format.Size, 20);
    EXPECT_EQ(form.Chars->Font()->Name(), "VX Test Fixed");
  }
}

TEST_F(CaptionDlgTest, ATransparentDropCapPreviewsOnWhite) {
  TCaptionFrm form(nullptr, kLetterTextArea);
  TCaptionData data = NewCaptionData();
  // The background stays red in both passes and only the flag changes, so white in the first pass
  // can come only from the transparency.
  data.Background = RGB(255, 0, 0);
  for (const BYTE transparent : {1, 0}) {
    data.Transparent = transparent;
    form.LoadRecords(NewCaptionHeader(), data);
    form.Show();
    // Painting happens when the messages are handled, so the pixel is read only after this.
    Application->ProcessMessages();
    EXPECT_EQ(PreviewPixel(form, 6, 6), transparent ? RGB(255, 255, 255) : RGB(255, 0, 0));
  }
}

// 300 points on each side of a Letter page's text area leave no text room.
TEST_F(CaptionDlgTest, TheOkCheckKeepsTheDialogOpenWhenTheMarginsAreTooLarge) {
  // Each row sets the same distance on both sides. Of the 468 points across, 300 + 300 is already
  // too much, while 200 + 200 leaves 68 and must still be accepted.
  struct Case {
    double side;
    bool closes;
  };
  for (const Case c : {Case{300, false}, Case{2, true}, Case{200, true}}) {
    // SetUp clears the list once for the test, but the count below is expected for each row.
    vxheadless::ClearShownMessageBoxes();
    TCaptionFrm form(nullptr, kLetterTextArea);
    form.edLeft->SetValue(c.side);
    form.edRight->SetValue(c.side);
    form.OkClick();
    EXPECT_EQ(form.ModalResult(), c.closes ? mrOk : mrNone) << c.side;
    // A fatal check, because the lines below read element 0, which must exist.
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), c.closes ? 0u : 1u) << c.side;
    if (c.closes) {
      EXPECT_DOUBLE_EQ(form.Header().LeftDistance, c.side);
      continue;
    }
    EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text,
              u"The margins are too large.\r\nPlease specify the smaller margins!");
    EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].type, UINT(MB_ICONWARNING));
  }
}

// Uses an opaque background, a coloured letter and a shadow together, so that each of these
// attributes has a part in the compared picture.
TEST_F(CaptionDlgTest, TheDialogLooksRight) {
  TCaptionFrm form(nullptr, kLetterTextArea);
  TCaptionData data = NewCaptionData();
  data.Character = u'G';
  data.Format.SetFace("VX Test Fixed");
  data.Format.Size = 48;
  data.Format.Color = RGB(0, 0, 160);
  data.Format.ShadowOffset = 3;
  data.Background = RGB(255, 255, 192);
  data.Transparent = 0;
  form.LoadRecords(NewCaptionHeader(), data);
  ExpectLooksLikeReference(form, "caption-dialog");
}

}  // namespace
}  // namespace vxedit
