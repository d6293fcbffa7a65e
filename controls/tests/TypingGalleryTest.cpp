// A form of the buttons, the wide edit and both combo boxes, compared with
// a reviewed picture, and recoloured by a colour-scheme broadcast. To
// regenerate the reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R TypingGallery
#include "controls/buttons/AdvBevel.h"
#include "controls/buttons/AdvGroupBox.h"
#include "controls/buttons/CheckBox256.h"
#include "controls/buttons/RadioButton256.h"
#include "controls/combo/AdvComboBox.h"
#include "controls/combo/ComboBoxW.h"
#include "controls/scheme/ColorManager.h"
#include "controls/wide/CustomEditW.h"
#include "platform/vcl/controls/buttons/CheckBox.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// The positions, sizes and texts set here are part of both reference pictures, so a change to any
// of them calls for new references. The group with its three buttons fills the left side, and the
// bevel, edits and combo boxes stand in a column from x = 150.
class TypingGalleryTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The form owns the manager, so nothing here deletes it.
    manager = new TColorManager(form.get());
    group = Place<TAdvGroupBox>(form.get(), 4, 4, 140, 90);
    group->SetCaptionW(u"Chọn");
    checked = Place<TCheckBox256>(group, 8, 16, 120, 17);
    checked->SetCaption("Checked");
    checked->SetChecked(true);
    plain = Place<TCheckBox256>(group, 8, 36, 120, 17);
    plain->SetCaption("Left");
    plain->SetAlignment(taLeftJustify);
    radio = Place<TRadioButton256>(group, 8, 56, 120, 17);
    radio->SetCaption("Radio");
    radio->SetChecked(true);
    bevel = Place<TAdvBevel>(form.get(), 150, 4, 140, 2);
    bevel->SetShape(bsTopLine);
    edit = Place<TYEditW>(form.get(), 150, 12, 140, 20);
    edit->SetTextW(u"Tiếng Việt");
    flatEdit = Place<TYEditW>(form.get(), 150, 38, 140, 20);
    flatEdit->SetFlat(true);
    flatEdit->SetTextW(u"flat");
    wide = Place<TComboBoxW>(form.get(), 150, 64, 140, 20);
    wide->Items()->Add(u"một");
    wide->Items()->Add(u"hai");
    // An item is selected so that the closed combo box has text to show in the picture.
    wide->SetItemIndex(0);
    eight = Place<TAdvComboBox>(form.get(), 150, 90, 140, 20);
    eight->SetCtl3D(true);
    eight->Items()->Add("eight");
    eight->SetItemIndex(0);
    animated = Place<TComboBoxW>(form.get(), 150, 116, 140, 20);
    animated->SetAnimated(true);
    animated->SetStyle(acsDropDown);
    animated->Items()->Add(u"edit part");
    animated->SetItemIndex(0);
    ShowForm();
  }
  // Compares the form's pixels with the named picture. ASSERT_NE and GTEST_SKIP return from this
  // helper and not from the test that called it, so it belongs at the end of a test.
  void ExpectReference(const std::string& name) {
    const Surface* pixels = vxheadless::WindowPixels(form->Handle());
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir(), kTextEdges);
    // A picture that was only just written has had nothing to be compared with, so the test counts
    // as skipped and not as passed.
    if (result.written) GTEST_SKIP() << result.failure;
    EXPECT_EQ(result.failure, "");
  }
  TColorManager* manager = nullptr;
  TAdvGroupBox* group = nullptr;
  TCheckBox256* checked = nullptr;
  TCheckBox256* plain = nullptr;
  TRadioButton256* radio = nullptr;
  TAdvBevel* bevel = nullptr;
  TYEditW* edit = nullptr;
  TYEditW* flatEdit = nullptr;
  TComboBoxW* wide = nullptr;
  TAdvComboBox* eight = nullptr;
  TComboBoxW* animated = nullptr;
};

TEST_F(TypingGalleryTest, FormMatchesTheReference) { ExpectReference("typing-gallery"); }

TEST_F(TypingGalleryTest, SchemeBroadcastRecoloursEveryControl) {
  // The lock must be set before the broadcast; this check box then keeps clBtnFace while the
  // others change.
  checked->SetLockColor(true);
  // The back, high and shadow colours all differ, so a control that mixes two of them up fails the
  // checks below.
  manager->SetColors(0, 0x705030, 0xB09070, 0x402010);
  Pump();
  // The cast reads the colour through the palette-aware base class, and would not compile if
  // TCheckBox256 did not derive from it.
  for (TPaletteAware<TCheckBox>* control : {static_cast<TPaletteAware<TCheckBox>*>(plain)})
    EXPECT_EQ(control->BackColor(), TColor(0x705030));
  EXPECT_EQ(checked->BackColor(), clBtnFace) << "locked";
  EXPECT_EQ(radio->ShadColor(), TColor(0x402010));
  EXPECT_EQ(group->HighColor(), TColor(0xB09070));
  EXPECT_EQ(bevel->HighColor(), TColor(0xB09070));
  EXPECT_EQ(edit->BackColor(), TColor(0x705030));
  EXPECT_EQ(wide->ShadColor(), TColor(0x402010));
  EXPECT_EQ(wide->List()->ShadColor(), TColor(0x402010)) << "the list follows its combo";
  // Nothing drops the lists down here, so the picture cannot show their colours or those of their
  // bars. They are read as properties instead.
  EXPECT_EQ(eight->List()->Scrollbar()->BackColor(), TColor(0x705030)) << "and its bar the list";
  // The recoloured form has a reference of its own, apart from the one for the default colours.
  ExpectReference("typing-gallery-scheme");
}

}  // namespace
