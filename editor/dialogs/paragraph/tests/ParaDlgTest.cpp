// The paragraph dialog: indents in either unit, the special indent box,
// spacing, the bullets dialog it opens, and the caller's record changed
// only on OK.
#include <gtest/gtest.h>

#include "editor/dialogs/paragraph/ParaDlg.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

using ParaDlgTest = DialogTest;

// The first line is relative to the left indent: it starts at 0.5 - 0.25 = 0.25 inch, while the
// other lines start at 0.5.
TParagraphFormat Hanging() {
  TParagraphFormat format;
  format.FirstIndent = -0.25;
  format.LeftIndent = 0.5;
  return format;
}

TEST_F(ParaDlgTest, AHangingIndentShowsInEitherUnitWithoutTouchingTheRecord) {
  TParaDlg form(nullptr);
  form.LoadFormat(Hanging());
  EXPECT_EQ(form.cbSpecial->ItemIndex(), siHanging);
  EXPECT_TRUE(form.edBy->Visible());
  // The edit shows the size of the hang without its sign; the direction is told by the special box
  // alone.
  EXPECT_DOUBLE_EQ(double(form.edBy->GetValue()), 0.25);
  EXPECT_DOUBLE_EQ(double(form.edLeft->GetValue()), 0.5);
  form.unitButtons.Cm->SetChecked(true);
  // The shown values are converted, 0.25 * 2.54 = 0.635 and 0.5 * 2.54 = 1.27, so they are
  // compared with a tolerance. The record is compared exactly below, because a change of unit must
  // not recompute it.
  EXPECT_NEAR(double(form.edBy->GetValue()), 0.635, 1e-9);
  EXPECT_NEAR(double(form.edLeft->GetValue()), 1.27, 1e-9);
  EXPECT_EQ(form.lbUnits[0]->Content(), u"cm");
  EXPECT_EQ(form.Format().FirstIndent, -0.25);
  EXPECT_EQ(form.Format().LeftIndent, 0.5);
}

TEST_F(ParaDlgTest, TheLeftIndentNeverFallsBelowTheHang) {
  TParaDlg form(nullptr);
  form.LoadFormat(Hanging());
  // With a hang of 0.25 the left indent may not be less than 0.25, or the first line would start
  // left of the margin. Both 0.1 and -2 are raised to 0.25, and 1 is taken as typed.
  const struct {
    const char* typed;
    double left;
  } kCases[] = {{"0.1", 0.25}, {"1", 1.0}, {"-2", 0.25}};
  for (const auto& c : kCases) {
    form.edLeft->SetText(c.typed);
    form.LeftChange();
    EXPECT_EQ(form.Format().LeftIndent, c.left) << c.typed;
    // The corrected value has to appear in the edit too, so that it agrees with the record.
    EXPECT_DOUBLE_EQ(double(form.edLeft->GetValue()), c.left) << c.typed;
  }
}

TEST_F(ParaDlgTest, ANegativeRightIndentIsRefused) {
  TParaDlg form(nullptr);
  form.LoadFormat(Hanging());
  form.edRight->SetText("0.4");
  form.RightChange();
  // A refused value brings back the last accepted one, 0.4, and not zero.
  form.edRight->SetText("-1");
  form.RightChange();
  EXPECT_EQ(form.Format().RightIndent, 0.4);
  EXPECT_DOUBLE_EQ(double(form.edRight->GetValue()), 0.4);
}

TEST_F(ParaDlgTest, TheSpecialBoxSetsTheFirstLine) {
  TParaDlg form(nullptr);
  // The bullet is on so that the test can follow what the special box does to it, down to
  // switching it off at the end.
  TParagraphFormat bulleted;
  bulleted.Bullet.On = 1;
  form.LoadFormat(bulleted);
  // Choosing a kind fills in 0.3 inch. For a hanging indent that is a first line of -0.3, with the
  // left indent at 0.3 to make room for it.
  form.cbSpecial->SetItemIndex(siHanging);
  EXPECT_EQ(form.Format().FirstIndent, -0.3);
  EXPECT_EQ(form.Format().LeftIndent, 0.3);
  EXPECT_DOUBLE_EQ(double(form.edBy->GetValue()), 0.3);
  // Going over to a first line indent keeps the amount and turns its sign, -0.3 to 0.3.
  form.cbSpecial->SetItemIndex(siFirstLine);
  EXPECT_EQ(form.Format().FirstIndent, 0.3);
  EXPECT_EQ(form.Format().Bullet.InIndent, 0);
  form.edBy->SetText("0.6");
  form.ByChange();
  EXPECT_EQ(form.Format().FirstIndent, 0.6);
  // An amount of zero means no special indent at all: the box falls back to "none", the edit is
  // hidden and the bullet goes off with it.
  form.edBy->SetText("0");
  form.ByChange();
  EXPECT_EQ(form.cbSpecial->ItemIndex(), siNone);
  EXPECT_EQ(form.Format().FirstIndent, 0);
  EXPECT_EQ(form.Format().Bullet.On, 0);
  EXPECT_FALSE(form.edBy->Visible());
}

TEST_F(ParaDlgTest, SpacingEditsStoreTheirPoints) {
  TParaDlg form(nullptr);
  for (TAdvSpinEdit* edit : {form.edBefore, form.edAfter}) {
    // Two different amounts, so that edits wired to each other's field would be noticed.
    edit->SetValue(edit == form.edBefore ? 12 : 18);
    edit->OnChange(edit);
  }
  EXPECT_EQ(form.Format().SpaceBefore, 12);
  EXPECT_EQ(form.Format().SpaceAfter, 18);
}

TEST_F(ParaDlgTest, LineSpacingKindsSetTheirAmount) {
  TParaDlg form(nullptr);
  // One form goes through all the kinds, so each choice must replace the amount the one before it
  // left: kind 3 puts 12 points, kind 5 turns that into 2 times, and kind 4 goes back to 12. Kind
  // 1 takes no amount, so its edit is hidden.
  const struct {
    int kind;
    WORD amount;
    bool shown;
    std::u16string unit;
  } kCases[] = {
      {1, 0, false, u"points"}, {3, 12, true, u"points"}, {5, 2, true, u"times"}, {4, 12, true, u"points"}};
  for (const auto& c : kCases) {
    form.cbLineSpacing->SetItemIndex(c.kind);
    EXPECT_EQ(form.Format().LineSpacingMode, c.kind);
    EXPECT_EQ(form.Format().LineSpacing, c.amount) << c.kind;
    EXPECT_EQ(form.edAmount->Visible(), c.shown);
    EXPECT_EQ(form.lbAmountUnit->Content(), c.unit);
  }
  // Kind 4 is still chosen from the last case, and typing an amount must not change it.
  form.edAmount->SetValue(20);
  form.edAmount->OnChange(form.edAmount);
  EXPECT_EQ(form.Format().LineSpacing, 20);
  EXPECT_EQ(form.Format().LineSpacingMode, 4);
}

TEST_F(ParaDlgTest, TheBulletsDialogSetsTheIndentsOnlyWhenItSwitchesTheBulletOn) {
  // Only OK replaces the hanging indent of -0.25 and 0.5 with the -0.3 and 0.3 of a bullet; the
  // other two answers keep the paragraph's own indents.
  const struct {
    TModalResult answer;
    double first, left;
  } kCases[] = {{kRemoveBullet, -0.25, 0.5}, {mrCancel, -0.25, 0.5}, {mrOk, -0.3, 0.3}};
  for (const auto& c : kCases) {
    TParaDlg form(nullptr);
    TParagraphFormat format = Hanging();
    format.Bullet.On = 1;
    form.LoadFormat(format);
    // Has to be registered before BulletClick, which opens the dialog and comes back only when it
    // is closed.
    WhileOpen<TBulletDlg>([&c](TBulletDlg& bullets) { bullets.SetModalResult(c.answer); });
    form.BulletClick();
    EXPECT_EQ(form.Format().FirstIndent, c.first) << c.answer;
    EXPECT_EQ(form.Format().LeftIndent, c.left) << c.answer;
    EXPECT_EQ(form.Format().Bullet.On, c.answer == kRemoveBullet ? 0 : 1);
    EXPECT_DOUBLE_EQ(double(form.edLeft->GetValue()), c.left);
  }
}

TEST_F(ParaDlgTest, TheCallersRecordAndAlignmentChangeOnlyOnOk) {
  for (const TModalResult answer : {mrCancel, mrOk}) {
    TParagraphFormat format = Hanging();
    BYTE alignment = 1;
    BYTE units = kUnitInch;
    WhileOpen<TParaDlg>([answer](TParaDlg& form) {
      EXPECT_EQ(form.cbAlign->ItemIndex(), 1);
      form.cbAlign->SetItemIndex(3);
      // The unit is changed before the text is entered, so 2.54 is read as centimetres and stored
      // as 1.0 inch.
      form.unitButtons.Cm->SetChecked(true);
      form.edRight->SetText("2.54");
      form.RightChange();
      form.SetModalResult(answer);
    });
    EXPECT_EQ(FormatParagraphDialog(format, alignment, 0, units, 0, nullptr), answer == mrOk);
    // The unit comes back whatever the answer, unlike the record and the alignment.
    EXPECT_EQ(units, kUnitCm);
    EXPECT_EQ(alignment, answer == mrOk ? 3 : 1);
    EXPECT_DOUBLE_EQ(format.RightIndent, answer == mrOk ? 1.0 : 0.0);
  }
}

TEST_F(ParaDlgTest, AHangingIndentLooksRight) {
  TParaDlg form(nullptr);
  TParagraphFormat format = Hanging();
  format.RightIndent = 0.5;
  format.Shading = 0xC0FFFF;
  format.Borders[0] = {1, 2, 0x800000};
  format.Borders[2] = {1, 2, 0x800000};
  format.Bullet.On = 1;
  format.Bullet.Indent = 0.25;
  form.LoadFormat(format);
  ExpectLooksLikeReference(form, "paragraph-dialog");
}

}  // namespace
}  // namespace vxedit
