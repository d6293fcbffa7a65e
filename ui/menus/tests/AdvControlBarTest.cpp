// The control bar in the colour scheme: a locked bar keeps its colours but
// takes the scheme's palette, and the band grabbers and the border's bevels
// show the scheme.
#include "ui/menus/AdvControlBar.h"

#include "platform/vcl/controls/panels/Panel.h"
#include "testsupport/platform/KitTestSupport.h"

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

TEST_F(AdvControlBarTest, BevelsTakeTheBorderOnTheirEdgesInTheSchemeColours) {
  bar->SetColors(0, TColor(0x00D0D0D0), TColor(0x0000FF00), TColor(0x000000FF));
  ShowForm();
  EXPECT_EQ(bar->ClientWidth(), 300);
  // Lowered outside, raised inside: two pixels on each edge.
  bar->SetBevelKind(bkTile);
  Pump();
  EXPECT_EQ(bar->ClientWidth(), 296);
  EXPECT_EQ(bar->ClientHeight(), 36);
  const struct {
    POINT at;
    std::uint32_t shown;
  } rings[] = {{{0, 20}, 0xFF0000u},   {{1, 20}, 0x00FF00u},  {{299, 20}, 0x00FF00u},
               {{298, 20}, 0xFF0000u}, {{150, 0}, 0xFF0000u}, {{150, 39}, 0x00FF00u}};
  for (const auto& ring : rings)
    EXPECT_EQ(ShownAt(ring.at.x, ring.at.y), ring.shown) << ring.at.x << "," << ring.at.y;
  // Only the bottom edge, one flat cut.
  bar->SetBevelEdges({beBottom});
  bar->SetBevelInner(bvNone);
  bar->SetBevelKind(bkFlat);
  Pump();
  EXPECT_EQ(bar->ClientWidth(), 300);
  EXPECT_EQ(bar->ClientHeight(), 39);
  EXPECT_EQ(ShownAt(150, 39), 0xFF0000u);
  bar->SetBevelKind(bkNone);
  EXPECT_EQ(bar->ClientHeight(), 40);
}

}  // namespace
