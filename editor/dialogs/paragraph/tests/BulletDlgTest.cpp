// The bullets dialog: OK switches the bullet on, "Bỏ hoa thị" only off,
// Cancel nothing; sizes, units and the symbol choice reach the record.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/dialogs/paragraph/BulletDlg.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

using BulletDlgTest = DialogTest;

// What typing into an edit does: the text changes and the edit says so.
void Type(TNumEdit256* edit, const char* text) {
  edit->SetText(text);
  edit->OnChange(edit);
}

// Only On varies between the tests. The indent of 0.5 inch is a value that reads 1.27 in
// centimetres.
TBulletFormat SampleBullet(BYTE on) {
  TBulletFormat bullet;
  bullet.On = on;
  std::strcpy(bullet.FaceName, "Wingdings");
  bullet.Character = 167;
  bullet.Size = 14;
  bullet.Color = 0x0000C0;
  bullet.Indent = 0.5;
  return bullet;
}

TEST_F(BulletDlgTest, EachButtonTreatsTheCallersRecordItsOwnWay) {
  // The result tells whether the caller's record was changed, so removing the bullet returns true
  // just as OK does, and only Cancel returns false.
  const struct {
    BYTE on;
    TModalResult answer;
    bool result;
    BYTE onAfter;
  } kCases[] = {
      {0, mrOk, true, 1},
      {1, kRemoveBullet, true, 0},
      {1, mrCancel, false, 1},
  };
  for (const auto& c : kCases) {
    TBulletFormat bullet = SampleBullet(c.on);
    BYTE units = kUnitInch;
    bool removeEnabled = false;
    WhileOpen<TBulletDlg>([&](TBulletDlg& form) {
      // Read while the form exists and checked after the call, when the form is gone; the button
      // is enabled only for a paragraph that already has a bullet.
      removeEnabled = form.cmdRemove->Enabled();
      // The indent is edited in all three cases, so that Remove and Cancel are shown to drop a
      // pending edit.
      Type(form.edIndent, "0.75");
      form.SetModalResult(c.answer);
    });
    EXPECT_EQ(FormatBulletDialog(bullet, 0, 0, units, nullptr), c.result);
    EXPECT_EQ(removeEnabled, c.on != 0);
    EXPECT_EQ(bullet.On, c.onAfter);
    // Only OK takes the edited indent; the rest of the record stays.
    EXPECT_EQ(bullet.Indent, c.answer == mrOk ? 0.75 : 0.5);
    EXPECT_STREQ(bullet.FaceName, "Wingdings");
    EXPECT_EQ(bullet.Character, 167);
    EXPECT_EQ(bullet.Size, 14);
    EXPECT_EQ(bullet.Color, COLORREF(0x0000C0));
  }
}

TEST_F(BulletDlgTest, AnIndentShowsInCentimetresAndIsStoredInInches) {
  TBulletDlg form(nullptr);
  form.SetUnits(kUnitCm);
  form.LoadBullet(SampleBullet(1));
  EXPECT_EQ(form.edIndent->Text(), "1.27");
  // Compared exactly: showing 0.5 * 2.54 = 1.27 must not write a converted value back into the
  // record.
  EXPECT_EQ(form.Bullet().Indent, 0.5);
  Type(form.edIndent, "2.54");
  EXPECT_DOUBLE_EQ(form.Bullet().Indent, 1.0);
  // Checking the other unit rewrites the text from the stored inches, 2.54 to 1.00, and leaves the
  // record as it is.
  form.unitButtons.Inch->SetChecked(true);
  EXPECT_EQ(form.edIndent->Text(), "1.00");
  EXPECT_DOUBLE_EQ(form.Bullet().Indent, 1.0);
  EXPECT_EQ(form.Units(), kUnitInch);
}

TEST_F(BulletDlgTest, TheSizeBoxShowsSizesOutsideItsList) {
  TBulletDlg form(nullptr);
  // A stored size of 0 is the "Auto" row. Size 13 is not in the list, so no row is selected (-1),
  // yet its number must still show as text.
  const struct {
    SHORT size;
    const char* shown;
    int index;
  } kCases[] = {{0, "Auto", 0}, {12, "12", 5}, {13, "13", -1}};
  for (const auto& c : kCases) {
    TBulletFormat bullet = SampleBullet(1);
    bullet.Size = c.size;
    form.LoadBullet(bullet);
    EXPECT_EQ(form.cbSize->Text(), c.shown);
    EXPECT_EQ(form.cbSize->ItemIndex(), c.index) << c.size;
  }
  form.cbSize->SetItemIndex(0);
  EXPECT_EQ(form.Bullet().Size, 0);
  // Looked up by its text, so the check does not depend on which row 24 has.
  form.cbSize->SetItemIndex(form.cbSize->Items()->IndexOf("24"));
  EXPECT_EQ(form.Bullet().Size, 24);
}

TEST_F(BulletDlgTest, TheSymbolDialogChoosesFaceAndCharacter) {
  TBulletDlg form(nullptr);
  form.LoadBullet(SampleBullet(1));
  // The refused choice comes first. The callback overwrites both arguments even when it returns
  // false, so finding "Wingdings" again on the second pass proves that the form passed copies and
  // dropped them.
  for (const bool ok : {false, true}) {
    form.SetChooseSymbol([ok](std::string& face, BYTE& character) {
      EXPECT_EQ(face, "Wingdings");
      face = "Monotype Sorts";
      character = 110;
      return ok;
    });
    form.SymbolClick();
  }
  EXPECT_STREQ(form.Bullet().FaceName, "Monotype Sorts");
  EXPECT_EQ(form.Bullet().Character, 110);
}

TEST_F(BulletDlgTest, ABulletInCentimetresLooksRight) {
  TBulletDlg form(nullptr);
  form.SetUnits(kUnitCm);
  TBulletFormat bullet = SampleBullet(1);
  std::strcpy(bullet.FaceName, "Symbol");
  bullet.Character = 183;
  bullet.Size = 0;
  form.LoadBullet(bullet);
  ExpectLooksLikeReference(form, "bullets-dialog");
}

}  // namespace
}  // namespace vxedit
