// The control bar in the colour scheme: a locked bar keeps its colours but
// takes the scheme's palette, and the band grabbers show the scheme.
#include "ui/menus/AdvControlBar.h"

#include "platform/vcl/controls/ExtCtrls.h"
#include "testsupport/KitTestSupport.h"

namespace {

class AdvControlBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    bar = Place<TAdvControlBar>(form.get(), 0, 0, 300, 40);
    band = Place<TPanel>(bar, 10, 0, 60, 10);
  }
  TAdvControlBar* bar = nullptr;
  TPanel* band = nullptr;
};

TEST_F(AdvControlBarTest, GradientAboveEightIsStoredAsEight) {
  bar->SetGradient(12);
  EXPECT_EQ(bar->Gradient(), 8);
}

TEST_F(AdvControlBarTest, ASchemeRecoloursTheBarUnlessItsColoursAreLocked) {
  TColorScheme scheme;
  scheme.Palette = HPALETTE(0x1234);
  scheme.BackColor = TColor(0x102030);
  scheme.HighColor = TColor(0x405060);
  scheme.ShadColor = TColor(0x708090);
  for (const bool locked : {false, true}) {
    auto* other = Place<TAdvControlBar>(form.get(), 0, 50, 100, 30);
    other->SetLockColor(locked);
    other->Perform(CM_SETCOLORSCHEME, 0, LPARAM(&scheme));
    EXPECT_EQ(other->PaletteHandle(), scheme.Palette);
    EXPECT_EQ(other->BackColor(), locked ? clBtnFace : scheme.BackColor);
    EXPECT_EQ(other->ShadColor(), locked ? clBtnShadow : scheme.ShadColor);
    EXPECT_EQ(other->Perform(CM_GETPALETTEHANDLE, 0, 0), LRESULT(0x1234));
  }
}

TEST_F(AdvControlBarTest, GrabbersAreDrawnInTheSchemeColours) {
  bar->SetColors(0, TColor(0x00D0D0D0), TColor(0x0000FF00), TColor(0x000000FF));
  ShowForm();
  const RECT rect = bar->BandRect(*band);
  // The first grabber bar: its lit left edge, then its shadowed right edge.
  EXPECT_EQ(ShownAt(rect.left + 3, rect.top + 5), 0x00FF00u);
  EXPECT_EQ(ShownAt(rect.left + 5, rect.top + 5), 0xFF0000u);
  // The band frame's shadowed bottom.
  EXPECT_EQ(ShownAt(rect.left + 20, rect.bottom - 1), 0xFF0000u);
}

}  // namespace
