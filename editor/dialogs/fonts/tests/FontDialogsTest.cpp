// The editor's font dialogs: the Font command on a document's selection,
// the Vietnamese form's layout by options, the plain dialog functions, and
// the form opened on a selection compared with its reference. To
// regenerate a reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R FontDialogs
#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/fonts/ExFontDialogW.h"
#include "editor/dialogs/fonts/FontSelectorW.h"
#include "editor/dialogs/fonts/SelFontDlgW.h"
#include "editor/editing/EditingCommands.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/FontFormsFixture.h"

namespace vxedit {
namespace {

using FontDialogsTest = FontFormsTest;

// Setting the index from code raises no click, so the handler is called by hand to make the
// selector take the size. The size must be in the list, or IndexOf gives -1.
void PickSize(TFontSelector& selector, const char* size) {
  selector.SizeList()->SetItemIndex(selector.SizeList()->Items()->IndexOf(size));
  selector.SizeList()->OnClick(selector.SizeList());
}

TEST_F(FontDialogsTest, TheFontCommandChangesTheSelectionOnlyOnOk) {
  // Positions 6 to 11 cover "world", which the form must show as its sample.
  const HWND hwnd = MakeDocument(u"Hello world", 6, 11);
  // Cancel goes first: both passes use the same document, and the opening size of 15 would no
  // longer hold once OK had stored 20.
  for (const TModalResult answer : {mrCancel, mrOk}) {
    // Set up before the command is sent, because SendMessageW does not return until the modal form
    // has closed.
    WhileOpen<TSelFontDlgW>([answer](TSelFontDlgW& form) {
      TFontSelector& selector = *form.Selector();
      EXPECT_EQ(selector.DisplayTextW(), u"world");
      EXPECT_EQ(selector.FontSize(), 15);
      EXPECT_STREQ(selector.ExLogFont().LogFont.lfFaceName, "VX Test Fixed");
      PickSize(selector, "20");
      selector.Superscript()->SetChecked(true);
      (answer == mrOk ? form.OkButton() : form.CancelButton())->Click();
    });
    SendMessageW(hwnd, WM_COMMAND, EDC_FORMATFONT, 0);
    EXPECT_EQ(FontOf(hwnd, 6).Size, answer == mrOk ? 20 : 15);
    EXPECT_EQ(FontOf(hwnd, 6).VertPos, answer == mrOk ? 1 : 0);
    // Position 5 is the space just before the selection, so it must keep its size on both passes.
    EXPECT_EQ(FontOf(hwnd, 5).Size, 15);
  }
}

TEST_F(FontDialogsTest, TheDialogCutsALongFaceAndKeepsTheRestOfTheFormat) {
  TCharFormat format;
  // Longer than a LOGFONT face field, which holds 32 characters with the terminator. 31 remain,
  // the last of them the space after "forty".
  format.SetFace("A face name that runs to forty characters");
  format.Size = 12;
  format.Style = kStyleBold | kStyleItalic;
  format.ShadowOffset = 3;
  format.UnderlineStyle = 6;
  format.Color = 0x0000C0;
  const TCharFormat before = format;
  // The form is accepted without edits, so a field that differs afterwards was changed by the
  // conversion to a font record and back.
  WhileOpen<TSelFontDlgW>([](TSelFontDlgW& form) {
    const TExLogFont& font = form.Selector()->ExLogFont();
    EXPECT_EQ(std::string(font.LogFont.lfFaceName), "A face name that runs to forty ");
    // 12 points at 96 pixels per inch are 12 * 96 / 72 = 16 pixels; the minus sign marks a
    // character height rather than a cell height.
    EXPECT_EQ(font.LogFont.lfHeight, -16);
    EXPECT_EQ(form.Selector()->StyleEdit()->Text(), "Bold Italic");
    EXPECT_TRUE(form.Selector()->Shadow()->Checked());
    form.OkButton()->Click();
  });
  ASSERT_TRUE(CharFormatDialog(format, u""));
  EXPECT_STREQ(format.FaceName, "A face name that runs to forty ");
  EXPECT_EQ(format.Size, 12);
  EXPECT_EQ(format.Style, before.Style);
  EXPECT_EQ(format.ShadowOffset, 3);
  EXPECT_EQ(format.UnderlineStyle, 6);
  EXPECT_EQ(format.Color, before.Color);
}

TEST_F(FontDialogsTest, ThePlainFunctionsWriteTheRecordBackOnlyOnOk) {
  using TRun = int (*)(TExLogFont&, HPALETTE, const std::string&, TColorStyle);
  for (const TRun run : {TRun(&SelectFontDialogW), TRun(&SelectFontDialog)}) {
    for (const TModalResult answer : {mrCancel, mrOk}) {
      TExLogFont font = DefaultExLogFont();
      const TExLogFont before = font;
      // Asks for the base form, which TSelFontDlgW derives from, so one script serves both
      // functions.
      WhileOpen<TSelFontDlg>([answer](TSelFontDlg& form) {
        // The hex escape ends at e0 because "o" is no hex digit, leaving one 8-bit character
        // between "ch" and "o".
        EXPECT_EQ(form.Selector()->DisplayText(), "Xin ch\xe0o");
        form.Selector()->DoubleStrikeOut()->SetChecked(true);
        form.SetModalResult(answer);
      });
      EXPECT_EQ(run(font, 0, "Xin ch\xe0o", cts_Auto), answer);
      // Double strikeout is kept as 2 in lfStrikeOut, so a plain true or false test on the field
      // would not tell it from a single line.
      EXPECT_EQ(font.LogFont.lfStrikeOut, answer == mrOk ? 2 : 0);
      if (answer == mrCancel) {
        EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0);
      }
    }
  }
}

TEST_F(FontDialogsTest, HidingPartsOfTheSelectorMovesTheRestUp) {
  // The form follows the selector's height: client height less selector height is 175 in all three
  // rows, as in 449 - 274 and 305 - 130.
  const struct {
    TFontSelectorOptions options;
    int selectorHeight;
    int clientHeight;
  } kCases[] = {{kDefaultFontSelectorOptions, 274, 449},
                {TFontSelectorOptions{foColor, foUnderline}, 180, 355},
                {TFontSelectorOptions{}, 130, 305}};
  TSelFontDlgW form(nullptr);
  TFontSelector& selector = *form.Selector();
  selector.HandleNeeded();
  TExLogFont font = DefaultExLogFont();
  // These two values are set once, before the loop, and must survive even the empty option set,
  // where the selector shows the fewest parts.
  font.LogFont.lfStrikeOut = 2;
  font.ShadowOffset = 4;
  selector.SetExLogFont(font);
  for (const auto& c : kCases) {
    form.SetOptions(c.options);
    EXPECT_EQ(selector.Height(), c.selectorHeight) << c.options.Bits();
    EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.options.Bits();
    // The panel around the preview stays 14 pixels below the selector, whatever its height.
    EXPECT_EQ(form.Preview()->Parent()->Top(), selector.Top() + selector.Height() + 14);
    EXPECT_EQ(selector.ExLogFont().LogFont.lfStrikeOut, 2);
    EXPECT_EQ(selector.ExLogFont().ShadowOffset, 4);
  }
}

TEST_F(FontDialogsTest, TheVietnameseSelectorFindsFacesAndSizes) {
  TSelFontDlgW form(nullptr);
  ASSERT_NE(dynamic_cast<TFontSelectorW*>(form.Selector()), nullptr);
  TFontSelector& selector = *form.Selector();
  form.Show();
  Application->ProcessMessages();
  TExLogFont font = DefaultExLogFont();
  font.LogFont.lfHeight = -16;
  selector.SetExLogFont(font);
  EXPECT_EQ(selector.FontSize(), 12);
  EXPECT_EQ(selector.ExLogFont().LogFont.lfHeight, -16);
  // The order of rows matters: a typed beginning selects the first two faces, while the unknown
  // name leaves Arial from the row before.
  const struct {
    const char* typed;
    const char* face;
  } kFaces[] = {{"Times", "Times New Roman"}, {"Ar", "Arial"}, {"no such face", "Arial"}};
  for (const auto& c : kFaces) {
    selector.FaceEdit()->SetText(c.typed);
    EXPECT_STREQ(selector.ExLogFont().LogFont.lfFaceName, c.face) << c.typed;
  }
  EXPECT_EQ(selector.GetDescription(), "Đây là font co giãn được. Có thể dùng trên màn hình lẫn máy in.");
  EXPECT_EQ(static_cast<TFontSelectorW&>(selector).GetFontDescription(),
            u"Đây là font co giãn được. Có thể dùng trên màn hình lẫn máy in.");
  // With no row selected the description must be empty, not the line left over from Arial.
  selector.FontList()->SetItemIndex(-1);
  EXPECT_EQ(static_cast<TFontSelectorW&>(selector).GetFontDescription(), u"");
  // 300 characters exceed the limit, so the sample must come back cut to kMaxDisplayText.
  selector.SetDisplayTextW(std::u16string(300, u'ư'));
  EXPECT_EQ(selector.DisplayTextW(), std::u16string(TFontSelector::kMaxDisplayText, u'ư'));
}

TEST_F(FontDialogsTest, TheFontDialogOnASelectionMatchesTheReference) {
  // Positions 4 to 16 cover "chào các bạn", leaving out "Xin" and its space.
  const HWND hwnd = MakeDocument(u"Xin chào các bạn", 4, 16);
  WhileOpen<TSelFontDlgW>([](TSelFontDlgW& form) {
    TFontSelector& selector = *form.Selector();
    selector.FaceEdit()->SetText("Times");
    PickSize(selector, "20");
    selector.UnderlineStyle()->SetItemIndex(6);
    selector.UnderlineStyle()->OnClick(selector.UnderlineStyle());
    selector.Shadow()->SetChecked(true);
    // Lets pending messages, paints among them, run before the form is compared with its picture.
    Application->ProcessMessages();
    ExpectLooksLike(form.Handle(), "font-dialog-editor");
    // Closes the modal loop; without it the SendMessageW call below would never return.
    form.CancelButton()->Click();
  });
  SendMessageW(hwnd, WM_COMMAND, EDC_FORMATFONT, 0);
}

}  // namespace
}  // namespace vxedit
