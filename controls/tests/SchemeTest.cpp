/*
 * Checks how colours and palettes travel from a scheme to the controls that draw with it. The
 * colour helpers are tried on their own first, then a single control, which takes colours through
 * its setters or a CM_SETCOLORSCHEME message and answers a change with CM_COLORCHANGED. Palette
 * objects keep their own copy of a palette, filled from a handle or an image's bitmap, and hand it
 * to the controls attached to them. The last tests work on a form. The current colours are global,
 * so a test that changes them puts them back.
 */
#include "controls/scheme/ColorManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "controls/buttons/AdvGroupBox.h"
#include "controls/buttons/CheckBox256.h"
#include "controls/buttons/RadioButton256.h"
#include "controls/labels/AdvLabel.h"
#include "controls/scheme/Control256.h"
#include "controls/std/Edit256.h"
#include "graphics/formats/BmpFile.h"
#include "platform/vcl/controls/pictures/Image.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// A graphic control that counts its CM_COLORCHANGED.
class Counting final : public TGraphicControl256 {
 public:
  using TGraphicControl256::TGraphicControl256;
  int colorChanges = 0;
  void Dispatch(TMessage& message) override {
    if (message.Msg == CM_COLORCHANGED) ++colorChanges;
    TGraphicControl256::Dispatch(message);
  }
};

// A TColor holds red in its lowest byte, so 0x0000FF is pure red, which weighs roughly 0.3 of the
// luminance: 76. The dark test is a threshold, with 128 still dark and 129 not.
TEST(ColorScheme, LuminanceAndTheOneDarkTest) {
  struct Case {
    TColor color;
    int luminance;
    bool dark;
  } cases[] = {{clBlack, 0, true},
               {0xFFFFFF, 255, false},
               {0x808080, 128, true},
               {0x818181, 129, false},
               {0x0000FF, 76, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ColorLuminance(c.color), c.luminance) << std::hex << c.color;
    EXPECT_EQ(IsDark(c.color), c.dark) << std::hex << c.color;
  }
  EXPECT_EQ(ColorLuminance(clBtnFace), ColorLuminance(TColor(ColorToRGB(clBtnFace))));
}

// Mid grey counts as dark, yet black reads better on it than white.
TEST(ColorScheme, ReadableTextStandsOutFromEveryGround) {
  struct Case {
    TColor ground;
    TColor text;
  } cases[] = {{0xFFFFFF, clBlack}, {clBlack, clWhite},  {0x808080, clBlack},   {0x6E6E6E, clWhite},
               {0x466E1E, clWhite}, {0x8C3C78, clWhite}, {clBtnShadow, clBlack}};
  // The switch to black text lies between 0x6E6E6E, luminance 110, and 0x808080, so IsDark cannot
  // stand in for this choice. clBtnShadow checks that a system colour is resolved before it is
  // judged.
  for (const Case& c : cases) EXPECT_EQ(ReadableTextColor(c.ground), c.text) << std::hex << c.ground;
}

// A control starts with system colours, written here as raw values: 0xFF in the top byte marks an
// index, so 0xFF00000F is clBtnFace. A manager starts with fixed RGB greys instead.
TEST(ColorScheme, DefaultsOfTheBasesAndTheManager) {
  Counting control(nullptr);
  EXPECT_EQ(control.BackColor(), TColor(0xFF00000F));
  EXPECT_EQ(control.HighColor(), TColor(0xFF000014));
  EXPECT_EQ(control.ShadColor(), TColor(0xFF000010));
  EXPECT_EQ(control.GradientColor1(), 0xC2F0FF);
  EXPECT_EQ(control.GradientColor2(), 0x82DEFF);
  EXPECT_FALSE(control.LockColor());
  TColorManager manager(nullptr);
  EXPECT_EQ(manager.BackColor(), 0xE2E2E2);
  EXPECT_EQ(manager.HighColor(), 0xF8F8F8);
  EXPECT_EQ(manager.ShadColor(), 0xD0D0D0);
  EXPECT_EQ(CurrentBackColor, clBtnFace);
  SetCurrentColors(0, clRed, clLime, clBlue);
  EXPECT_EQ(CurrentHighColor, clLime);
  SetCurrentColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
}

// The first two calls store what the control already has and stay silent; the two real changes
// count one each. SetColors then changes the high and shadow colours in one call yet adds a single
// report, from 2 to 3.
TEST(ColorScheme, OnlyAChangedColourIsReported) {
  Counting control(nullptr);
  control.SetBackColor(clBtnFace);
  control.SetGradientColor1(0xC2F0FF);
  EXPECT_EQ(control.colorChanges, 0);
  control.SetBackColor(clRed);
  control.SetShadColor(clBlue);
  EXPECT_EQ(control.colorChanges, 2);
  control.SetColors(0, clRed, clRed, clRed);
  EXPECT_EQ(control.colorChanges, 3);
}

TEST(ColorScheme, LockedControlKeepsColoursButTakesThePalette) {
  Counting control(nullptr);
  control.SetLockColor(true);
  TColorScheme scheme{HPALETTE(77), clRed, clLime, clBlue, clYellow, clAqua};
  // The message carries a pointer to the local scheme, which works because Perform runs the
  // handler before it returns. The lock holds back the colours but lets palette 77 through; once
  // unlocked, the same message sets them.
  control.Perform(CM_SETCOLORSCHEME, 0, LPARAM(&scheme));
  EXPECT_EQ(control.BackColor(), clBtnFace);
  EXPECT_EQ(control.GradientColor1(), kDefaultGradientColor1);
  EXPECT_EQ(control.PaletteHandle(), HPALETTE(77));
  control.SetLockColor(false);
  control.Perform(CM_SETCOLORSCHEME, 0, LPARAM(&scheme));
  EXPECT_EQ(control.BackColor(), clRed);
  EXPECT_EQ(control.GradientColor2(), clAqua);
}

// LOGPALETTE declares a single entry, so a struct with the same two leading words and room for 256
// is passed in its place. The caller owns the returned handle and frees it with DeleteObject.
HPALETTE GreyPalette() {
  struct {
    WORD version = 0x300;
    WORD count = 256;
    PALETTEENTRY entries[256];
  } logical;
  for (int i = 0; i < 256; ++i) logical.entries[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical));
}

TEST(ColorScheme, PaletteObjectsCopyTellAndClearTheirControls) {
  TComponent owner(nullptr);
  auto object = new TPaletteObj(&owner);
  auto control = new Counting(&owner);
  control->SetPalette(object);
  const HPALETTE grey = GreyPalette();
  // SetHandle duplicates the palette, so the object's handle differs from grey and the test still
  // has to delete grey. OnChange is attached after this, which leaves the explicit Changed call as
  // the one change counted.
  object->SetHandle(grey);
  EXPECT_NE(object->Handle(), 0u);
  EXPECT_NE(object->Handle(), grey);
  int changes = 0;
  object->OnChange = [&](TPersistent*) { ++changes; };
  object->Changed();
  EXPECT_EQ(control->PaletteHandle(), object->Handle());
  EXPECT_EQ(changes, 1);
  delete object;
  EXPECT_EQ(control->Palette(), nullptr);
  EXPECT_EQ(control->PaletteHandle(), HPALETTE(0));
  // A palette of fewer than 256 entries is not copied.
  struct {
    WORD version = 0x300;
    WORD count = 2;
    PALETTEENTRY entries[2];
  } small;
  const HPALETTE two = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&small));
  EXPECT_EQ(DuplicatePalette(two), HPALETTE(0));
  DeleteObject(two);
  DeleteObject(grey);
}

// An image holding a bitmap file of bitCount bits a pixel; the colour
// table of the 8-bit one is PackedDibBuilder's (entry i is red 3i).
std::unique_ptr<TImage> ImageOfBitmap(WORD bitCount) {
  const HGLOBAL dib = ToBlock(BuildPackedDib({.BitCount = bitCount}));
  TBitmap bitmap;
  EXPECT_TRUE(LoadBitmapFromDIB(bitmap, dib));
  GlobalFree(dib);
  auto image = std::make_unique<TImage>(nullptr);
  image->Picture()->SetGraphic(&bitmap);
  return image;
}

// The palette object copies the colour table of the image's bitmap, tells
// the controls each time, and lets the palette go with the image.
TEST(ColorScheme, PaletteObjectsCopyTheirSourceImagesBitmapPalette) {
  TComponent owner(nullptr);
  auto object = new TPaletteObj(&owner);
  auto control = new Counting(&owner);
  control->SetPalette(object);
  int changes = 0;
  object->OnChange = [&](TPersistent*) { ++changes; };
  std::unique_ptr<TImage> image = ImageOfBitmap(8);
  object->SetSourceImage(image.get());
  EXPECT_EQ(object->SourceImage(), image.get());
  ASSERT_NE(object->Handle(), HPALETTE(0));
  EXPECT_EQ(control->PaletteHandle(), object->Handle());
  PALETTEENTRY entry{};
  ASSERT_EQ(GetPaletteEntries(object->Handle(), 100, 1, &entry), 1u);
  // Entry 100 shows the colour table wrapping: red is 3 * 100 = 300, which leaves 44 in a byte,
  // while green is 200 and blue 100.
  EXPECT_EQ((std::array<int, 3>{entry.peRed, entry.peGreen, entry.peBlue}),
            (std::array<int, 3>{44, 200, 100}));
  // Freeing the image makes the palette object drop its source and palette and tell the control.
  // That is the second OnChange; setting the source was the first.
  image.reset();
  EXPECT_EQ(object->SourceImage(), nullptr);
  EXPECT_EQ(object->Handle(), HPALETTE(0));
  EXPECT_EQ(control->PaletteHandle(), HPALETTE(0));
  EXPECT_EQ(changes, 2);

  const struct {
    const char* name;
    std::unique_ptr<TImage> image;
  } withoutPalette[] = {{"a 24-bit bitmap", ImageOfBitmap(24)},
                        {"an empty picture", std::make_unique<TImage>(nullptr)},
                        {"no image", nullptr}};
  const HPALETTE grey = GreyPalette();
  for (const auto& c : withoutPalette) {
    object->SetHandle(grey);
    object->SetSourceImage(c.image.get());
    EXPECT_EQ(object->Handle(), HPALETTE(0)) << c.name;
    EXPECT_EQ(object->SourceImage(), c.image.get()) << c.name;
  }
  object->SetSourceImage(nullptr);
  DeleteObject(grey);
}

class ManagerTest : public KitTest {};

TEST_F(ManagerTest, AManagerFallsBackToItsOwnerWhenItsAreaIsFreed) {
  auto manager = new TColorManager(form.get());
  auto panel = Place<TCustomControl256>(form.get(), 0, 0, 50, 50);
  auto inside = Place<Counting>(panel, 0, 0, 10, 10);
  manager->SetAffectedArea(panel);
  manager->SetBackColor(clRed);
  EXPECT_EQ(inside->BackColor(), clRed);
  delete panel;
  EXPECT_EQ(manager->AffectedArea(), form.get());
}

TEST_F(ManagerTest, APaletteThatCannotBeDeletedIsReported) {
  vxheadless::ClearShownMessageBoxes();
  auto object = std::make_unique<TPaletteObj>(nullptr);
  const HPALETTE grey = GreyPalette();
  object->SetHandle(grey);
  DeleteObject(grey);
  // Deletes the object's own copy, which outlived grey, so that the destructor's attempt to delete
  // the palette fails and is reported in a message box.
  ASSERT_TRUE(DeleteObject(object->Handle()));
  object.reset();
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"Error");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].caption, u"Check");
}

// Labels and the controls whose captions sit on the scheme's back colour
// turn white; the others keep their fonts.
TEST_F(ManagerTest, DarkBackgroundsTurnCaptionFontsWhite) {
  auto label = new TLabel(form.get());
  auto advanced = new TAdvLabel(form.get());
  auto check = new TCheckBox256(form.get());
  auto radio = new TRadioButton256(form.get());
  auto group = new TAdvGroupBox(form.get());
  auto edit = new TEdit256(form.get());
  TControl* const kWhitened[] = {label, advanced, check, radio, group};
  // The light ground, luminance 129, goes first while no font is white yet, to show that it
  // changes nothing; 0x808080 at 128 is the lightest grey that counts as dark.
  AdjustFontColors(form.get(), 0x818181);
  for (TControl* control : kWhitened) EXPECT_NE(control->Font()->Color(), clWhite);
  AdjustFontColors(form.get(), 0x808080);
  for (TControl* control : kWhitened) EXPECT_EQ(control->Font()->Color(), clWhite);
  EXPECT_NE(edit->Font()->Color(), clWhite);
}

}  // namespace
