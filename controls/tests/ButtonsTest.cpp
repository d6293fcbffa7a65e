// The palette-aware check box, radio button, group box and bevel, read from
// the pixels they paint.
#include "controls/buttons/AdvBevel.h"
#include "controls/buttons/AdvGroupBox.h"
#include "controls/buttons/CheckBox256.h"
#include "controls/buttons/RadioButton256.h"
#include "controls/style/StylePainter.h"
#include "graphics/device/ColorGradients.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// A COLORREF as the surfaces store it, 0x00RRGGBB.
std::uint32_t Shown(TColor color) {
  // ColorToRGB comes first because the palette names, such as clBtnShadow, stand for system
  // colours and hold no channel values. A COLORREF keeps red in its low byte, so the channels swap
  // ends: 0x123456 comes out as 0x563412.
  const COLORREF c = ColorToRGB(color);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class ButtonsTest : public KitTest {
 protected:
  // The form pixel at a point of control's client.
  std::uint32_t At(TControl* control, int x, int y) const {
    // Left and Top count from the parent's client, so this is right only for controls placed
    // directly on the form, as in these tests.
    return ShownAt(control->Left() + x, control->Top() + y);
  }
};

TEST_F(ButtonsTest, CheckBoxPlacesItsBoxByAlignment) {
  auto right = Place<TCheckBox256>(form.get(), 10, 10, 60, 17);
  auto left = Place<TCheckBox256>(form.get(), 10, 40, 60, 17);
  left->SetAlignment(taLeftJustify);
  ShowForm();
  // Integer division gives 2. The box covers 13 pixels, 0 to 12 in each direction, so its last
  // corner is at top + 12 and column 13 is already button face.
  const int top = (17 - 12) / 2;
  // The sunken frame's outer ring starts in the shadow colour at the box's top-left.
  EXPECT_EQ(At(right, 0, top), Shown(clBtnShadow));
  EXPECT_EQ(At(right, 12, top + 12), Shown(clBtnHighlight));
  EXPECT_EQ(At(right, 13, top), Shown(clBtnFace));
  // With taLeftJustify the caption takes the left side and the box moves to the right end: 60 - 13
  // = 47 is its first column, and 46 still shows the face.
  EXPECT_EQ(At(left, 60 - 13, top), Shown(clBtnShadow));
  EXPECT_EQ(At(left, 60 - 14, top), Shown(clBtnFace));
}

TEST_F(ButtonsTest, CheckBoxBoxIsAGradientThatDarkensWhilePressedAndShowsTheMark) {
  auto box = Place<TCheckBox256>(form.get(), 10, 10, 60, 17);
  ShowForm();
  const int top = 2;
  const std::uint32_t upper = At(box, 6, top + 2);
  const std::uint32_t lower = At(box, 6, top + 10);
  // The low byte of a shown pixel is blue. The smaller value near the top means the gradient runs
  // from dark to light downwards.
  EXPECT_LT(upper & 0xFF, lower & 0xFF);
  // The reference canvas has the size of the box, so its row 2 matches row top + 2 of the control.
  // Another size would stretch the gradient and change every sample.
  DibCanvas gradient(13, 13);
  const COLORREF window = ColorToRGB(clWindow);
  VColorGradient(gradient.dc(), ChangeColorLight(window, -30), window, 0, 0, 13, 13);
  EXPECT_EQ(upper, gradient.At(6, 2));
  EXPECT_EQ(lower, gradient.At(6, 10));

  vxheadless::MoveMouse(box->ClientToScreen({6, 8}));
  // The button stays down across the Pump so that the pressed look can be sampled. The release
  // further on is what completes the click and checks the box.
  vxheadless::PressButton(box->ClientToScreen({6, 8}));
  Pump();
  EXPECT_LT(At(box, 6, top + 2) & 0xFF, upper & 0xFF);
  vxheadless::ReleaseButton(box->ClientToScreen({6, 8}));
  Pump();
  EXPECT_TRUE(box->Checked());
  int green = 0;
  // Rows top + 2 to top + 10 and columns 2 to 10 are the 81 pixels inside the two frame rings.
  // Asking for more than five green ones proves the mark without fixing its exact shape.
  for (int y = top + 2; y < top + 11; ++y)
    for (int x = 2; x < 11; ++x) green += At(box, x, y) == 0x008000;
  EXPECT_GT(green, 5);
  // The box is still checked here, so a count of zero means that the disabled mark uses another
  // colour, not that it has gone.
  box->SetEnabled(false);
  Pump();
  green = 0;
  for (int y = top + 2; y < top + 11; ++y)
    for (int x = 2; x < 11; ++x) green += At(box, x, y) == 0x008000;
  EXPECT_EQ(green, 0);
}

TEST_F(ButtonsTest, CheckBoxShowsTheHotRingsWhileTheMouseIsOverIt) {
  auto box = Place<TCheckBox256>(form.get(), 10, 10, 60, 17);
  box->SetCtl3D(false);
  ShowForm();
  const int top = 2;
  EXPECT_FALSE(box->Hot());
  // Column 30 is well right of the 13-pixel box but inside the 60-pixel control, so the whole
  // control has to react and not just the box.
  MoveTo(box, {30, 8});
  EXPECT_TRUE(box->Hot());
  EXPECT_EQ(At(box, 1, top + 1), Shown(ChangeColorLight(ColorToRGB(box->GradientColor2()), -40)));
  EXPECT_EQ(At(box, 2, top + 2), Shown(box->GradientColor2()));
  EXPECT_EQ(At(box, 0, top), Shown(clBtnShadow));
  // The point is beyond the 60 by 17 control, which makes this the leave that must end the hot
  // state and repaint the rings.
  MoveTo(box, {90, 90});
  EXPECT_FALSE(box->Hot());
  EXPECT_NE(At(box, 2, top + 2), Shown(box->GradientColor2()));
}

// The button shows strip cell 0 normally, 3 when disabled and 1 when hot.
TEST_F(ButtonsTest, RadioButtonDrawsTheStripCellOfItsState) {
  auto radio = Place<TRadioButton256>(form.get(), 10, 10, 60, 17);
  ShowForm();
  const int top = (17 - 13) / 2;
  // Draws the wanted image on a button-face canvas and compares all 256 pixels, stopping at the
  // first difference. The last row read is top + 15 = 17, one below the 17-pixel control, so the
  // form has to show button face there too.
  auto matches = [&](int kind) {
    DibCanvas expected(16, 16, ColorToRGB(clBtnFace));
    DrawCheckBoxImage(expected.dc(), 0, 0, kind);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (At(radio, x, top + y) != expected.At(x, y)) return false;
    return true;
  };
  EXPECT_TRUE(matches(0));
  MoveTo(radio, {30, 8});
  EXPECT_TRUE(matches(2));
  MoveTo(radio, {90, 90});
  radio->SetEnabled(false);
  Pump();
  EXPECT_TRUE(matches(1));
}

TEST_F(ButtonsTest, RadioButtonCheckedFromCodeDrawsItsDotAtOnce) {
  auto radio = Place<TRadioButton256>(form.get(), 10, 10, 60, 17);
  ShowForm();
  const int top = (17 - 13) / 2;
  // The test calls no Pump between this and the reading of the pixels, so the dot has to appear
  // without waiting for a later round of messages.
  radio->SetChecked(true);
  DibCanvas expected(16, 16, ColorToRGB(clBtnFace));
  DrawCheckBoxImage(expected.dc(), 0, 0, 0);
  DrawRadioImage(expected.dc(), 0, 0, true);
  // Counting equal pixels, instead of stopping at the first difference, lets a failure show how
  // far off the picture is.
  int same = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) same += At(radio, x, top + y) == expected.At(x, y);
  EXPECT_EQ(same, 256);
}

TEST_F(ButtonsTest, GroupBoxCaptionInterruptsTheFrameOnItsOwnColour) {
  auto group = Place<TAdvGroupBox>(form.get(), 10, 10, 120, 60);
  // Pure green marks the caption's band, since the body is expected to stay button face. It also
  // reads the same in both byte orders, so the lambda can compare it without Shown.
  group->SetColor(0x00FF00);
  group->SetCaption("Plain");
  ShowForm();
  // The right end of the caption's band, 0 without one.
  auto band = [&] {
    // The end is exclusive: a last green column of 40 gives 41, which keeps 0 free to mean that no
    // green was found.
    int end = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 120; ++x)
        if (At(group, x, y) == 0x00FF00) end = std::max(end, x + 1);
    return end;
  };
  EXPECT_EQ(At(group, 20, 30), Shown(clBtnFace));
  EXPECT_EQ(At(group, 0, 30), Shown(clBtnShadow));
  const int plain = band();
  EXPECT_GT(plain, 0);
  EXPECT_EQ(At(group, 7, 5), Shown(clBtnFace)) << "the band starts at 8";
  group->SetCaption("");
  Pump();
  EXPECT_EQ(band(), 0);
  group->SetCaptionW(u"ạạạạạ");
  Pump();
  EXPECT_GT(band(), 8) << "the wide caption shows instead";
}

TEST_F(ButtonsTest, LoweredBevelBoxIsShadowTopLeftAndHighlightBottomRight) {
  // At 40 by 30 the last column is 39 and the last row 29, where the highlight edges are read.
  auto bevel = Place<TAdvBevel>(form.get(), 10, 10, 40, 30);
  ShowForm();
  EXPECT_EQ(At(bevel, 0, 10), Shown(clBtnShadow));
  EXPECT_EQ(At(bevel, 10, 0), Shown(clBtnShadow));
  EXPECT_EQ(At(bevel, 39, 10), Shown(clBtnHighlight));
  EXPECT_EQ(At(bevel, 10, 29), Shown(clBtnHighlight));
  // A raised top line is two pixels deep, highlight above shadow, so its first row has the
  // opposite colour of the lowered box's top edge.
  bevel->SetStyle(bsRaised);
  bevel->SetShape(bsTopLine);
  Pump();
  EXPECT_EQ(At(bevel, 10, 0), Shown(clBtnHighlight));
  EXPECT_EQ(At(bevel, 10, 1), Shown(clBtnShadow));
  bevel->SetColors(0, 0x123456, clBtnHighlight, clBtnShadow);
  EXPECT_EQ(bevel->BackColor(), clBtnFace);
}

}  // namespace
