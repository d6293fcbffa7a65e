// The dialog gallery: a decorated form holding the wide buttons, the radio
// group, the colour pickers, the spin edit and a font list, drawn headless
// in the standard scheme and in a dark one (white captions), each compared
// with a committed PNG. To regenerate the references after an intended
// change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R DialogGallery
#include <gtest/gtest.h>

#include "controls/buttons/CheckBoxW.h"
#include "controls/buttons/RadioGroupW.h"
#include "controls/colors/ColorControl.h"
#include "controls/fonts/AdvFontList.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/spin/AdvSpinEdit.h"
#include "platform/headless/ScreenDepth.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace {

class DialogGalleryTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The depth is shared by the whole headless screen, so it is set before the form exists and
    // TearDown has to put 32 back for the tests that follow.
    vxheadless::SetScreenBitsPerPixel(4);
    deco = std::make_unique<TDecoForm>(nullptr);
    deco->SetBorderStyle(bsDialog);
    deco->Font()->SetName("VX Test Fixed");
    deco->Font()->SetHeight(-10);
    deco->SetBounds(0, 0, 360, 260);
    deco->SetCaption("Gallery");
    auto ok = PlaceControl<TPicButtonW>(&*deco, &*deco, 10, 30, 90, 26);
    ok->SetCaptionW(u"Đồng ý");
    auto check = PlaceControl<TCheckboxW>(&*deco, &*deco, 10, 62, 130, 17);
    check->SetCaptionW(u"Gạch chân");
    check->SetChecked(true);
    auto radio = PlaceControl<TRadioButtonW>(&*deco, &*deco, 10, 82, 130, 17);
    radio->SetCaptionW(u"Chọn");
    auto group = PlaceControl<TRadioGroupW>(&*deco, &*deco, 10, 102, 150, 80);
    group->SetCaptionW(u"Cỡ chữ");
    for (const char16_t* item : {u"Nhỏ", u"Vừa", u"Lớn"}) group->Items()->Add(item);
    // Chosen after the items are added, so that index 1, the middle of the three, exists. The
    // picture then holds both selected and unselected buttons.
    group->SetItemIndex(1);
    auto spin = PlaceControl<TAdvSpinEdit>(&*deco, &*deco, 10, 190, 70, 21);
    spin->SetValue(12);
    auto swatch = PlaceControl<TColorControl>(&*deco, &*deco, 90, 190, 64, 20);
    // Colours are stored with blue in the high byte, as RGB() packs them, so this is pure blue and
    // not red.
    swatch->SetSelColor(0xFF0000);
    auto drop = PlaceControl<TColorControl>(&*deco, &*deco, 90, 220, 80, 21);
    drop->SetStyle(ccsDropdown);
    drop->SetSelColor(0x00C000);
    auto table = PlaceControl<TColorTable>(&*deco, &*deco, 175, 30, 10, 10);
    table->SetMoresVisible(true);
    PlaceControl<TAdvFontList>(&*deco, &*deco, 175, 80, 170, 110);
    // Called last, when every control is in place, as it would be after a form is read from its
    // stream.
    deco->Loaded();
  }
  void TearDown() override {
    // The form goes first, while the depth it was drawn at and the kit's environment are still
    // there.
    deco.reset();
    vxheadless::SetScreenBitsPerPixel(32);
    KitTest::TearDown();
  }
  // The form is shown only here, so a test can change its colours beforehand. A failed assertion
  // or a skip leaves just this helper, so the call should stay the last step of a test.
  void ExpectReference(const std::string& name) {
    deco->Show();
    Pump();
    const Surface* pixels = vxheadless::WindowPixels(deco->Handle());
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir(), kTextEdges);
    // A run that has just written the reference compared nothing, so it counts as skipped and not
    // as passed.
    if (result.written) GTEST_SKIP() << result.failure;
    EXPECT_EQ(result.failure, "");
  }
  std::unique_ptr<TDecoForm> deco;
};

TEST_F(DialogGalleryTest, DialogGalleryMatchesTheReference) { ExpectReference("dialog-gallery"); }

TEST_F(DialogGalleryTest, DialogGalleryInADarkSchemeHasWhiteCaptions) {
  // The scheme and the font colours are two separate steps, and both must be given the same
  // background.
  deco->SetColors(0, TColor(0x503010), TColor(0x906040), TColor(0x301000));
  AdjustFontColors(deco.get(), TColor(0x503010));
  ExpectReference("dialog-gallery-dark");
}

}  // namespace
