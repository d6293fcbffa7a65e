// The media position bar: thumb offset, keys, clicks, drags and guards.
#include "controls/media/MedScroll.h"

#include "platform/vcl/forms/Forms.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Places a horizontal bar 210 pixels long and collects each position that OnChange reports, so the
// tests can check both the value and how often it was announced.
class MedScrollTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    bar = Place<TMedScroll>(form.get(), 10, 10, 210, 21);
    bar->OnChange = [this](TPersistent*, int position) { changes.push_back(position); };
    ShowForm();
  }
  TMedScroll* bar = nullptr;
  std::vector<int> changes;
};

// A length of 210 less the thumb's 10 leaves 200 pixels of travel. Position 1 of 3 gives 66.7,
// rounded to 67, and 2 of 3 gives 133.3, rounded to 133.
TEST_F(MedScrollTest, ThumbOffsetIsTheRoundedShareOfTheTravel) {
  ASSERT_EQ(bar->Travel(), 200);
  struct Case {
    int max, position, offset;
  } cases[] = {{100, 0, 0}, {100, 50, 100}, {100, 100, 200}, {3, 1, 67}, {3, 2, 133}};
  for (const Case& c : cases) {
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    EXPECT_EQ(bar->ThumbOffset(), c.offset) << c.max << " " << c.position;
  }
  bar->SetOrientation(smVertical);
  bar->SetBounds(10, 10, 21, 110);
  bar->SetMax(100);
  bar->SetPosition(100);
  // A vertical bar counts from the bottom, so Max puts the thumb at the top.
  EXPECT_EQ(bar->ThumbOffset(), 0);
  // Positions set by code are not reported through OnChange.
  EXPECT_TRUE(changes.empty());
}

TEST_F(MedScrollTest, KeysStepPageAndJump) {
  bar->SetFocus();
  bar->SetPosition(50);
  // Page keys move by 10 and arrows by 1. The last Down arrives at 0 and changes nothing, so nine
  // keys give eight reports.
  struct Case {
    int key, position;
  } cases[] = {{VK_PRIOR, 40}, {VK_NEXT, 50}, {VK_END, 100}, {VK_HOME, 0}, {VK_RIGHT, 1},
               {VK_UP, 2},     {VK_LEFT, 1},  {VK_DOWN, 0},  {VK_DOWN, 0}};
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(bar->Position(), c.position) << c.key;
  }
  EXPECT_EQ(changes, (std::vector<int>{40, 50, 100, 0, 1, 2, 1, 0}));
}

TEST_F(MedScrollTest, DragReportsEveryMoveOrOnceOnRelease) {
  for (TMediaTrackMode mode : {tmTracking, tmNone}) {
    changes.clear();
    bar->SetPosition(0);
    bar->SetTrackMode(mode);
    // At position 0 the thumb covers the first 10 pixels, so this point grabs its middle. Moving
    // to 55 shifts it 50 of the 200 pixels, which is position 25.
    const POINT grab = bar->ClientToScreen({5, 10});
    vxheadless::MoveMouse(grab);
    vxheadless::PressButton(grab);
    Pump();
    MoveTo(bar, {55, 10});
    MoveTo(bar, {105, 10});
    // Far past the end: the thumb still reaches Max.
    MoveTo(bar, {400, 10});
    vxheadless::ReleaseButton(bar->ClientToScreen({400, 10}));
    Pump();
    EXPECT_EQ(bar->Position(), 100);
    if (mode == tmTracking) {
      EXPECT_EQ(changes, (std::vector<int>{25, 50, 100}));
    } else {
      EXPECT_EQ(changes, std::vector<int>{100});
    }
    // Lets enough virtual time pass that the next round's press is not taken for a double click.
    vxheadless::AdvanceTime(1000);
  }
  // tmNone reports the release even when nothing moved.
  changes.clear();
  // At Max the thumb starts at offset 200, so 205 hits the thumb and not the bar beside it.
  const POINT thumb = bar->ClientToScreen({205, 10});
  vxheadless::MoveMouse(thumb);
  vxheadless::Click(thumb);
  Pump();
  EXPECT_EQ(changes, std::vector<int>{100});
}

TEST_F(MedScrollTest, VerticalBarsCountUpwards) {
  bar->SetOrientation(smVertical);
  bar->SetBounds(10, 10, 21, 110);
  // The travel is 100 here, so after the Up key the thumb stands at offset 100 - 11 = 89, well
  // below the click at 2.
  bar->SetPosition(10);
  bar->SetFocus();
  Press(VK_UP);
  EXPECT_EQ(bar->Position(), 11);
  // A click above the thumb pages towards Max.
  ClickAt(bar, {10, 2});
  EXPECT_EQ(bar->Position(), 21);
}

TEST_F(MedScrollTest, SettingThePositionDuringADragIsIgnored) {
  const POINT grab = bar->ClientToScreen({5, 10});
  vxheadless::MoveMouse(grab);
  vxheadless::PressButton(grab);
  Pump();
  MoveTo(bar, {55, 10});
  // While the button is held the drag owns the position, so the value stays at 50 / 200 of 100 =
  // 25. After the release the same call works.
  bar->SetPosition(90);
  EXPECT_EQ(bar->Position(), 25);
  vxheadless::ReleaseButton(bar->ClientToScreen({55, 10}));
  Pump();
  bar->SetPosition(90);
  EXPECT_EQ(bar->Position(), 90);
}

TEST_F(MedScrollTest, WithoutTheThumbClicksAndKeysDoNothing) {
  bar->SetUseThumbBox(false);
  ClickAt(bar, {150, 10});
  bar->SetFocus();
  Press(VK_END);
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(MedScrollTest, ABackgroundBitmapSetsOrientationAndSize) {
  // Starting vertical shows that the bitmap, being wider than high, turns the bar.
  bar->SetOrientation(smVertical);
  TBitmap background;
  background.SetSize(200, 20);
  bar->SetBackground(&background);
  EXPECT_EQ(bar->Orientation(), smHorizontal);
  EXPECT_EQ(bar->Width(), 200);
  EXPECT_EQ(bar->Height(), 20);
  // With a background set, the bitmap fixes the size and other bounds cannot change it.
  bar->SetBounds(0, 0, 50, 80);
  EXPECT_EQ(bar->Width(), 200);
  EXPECT_EQ(bar->Height(), 20);
  TBitmap thumb;
  thumb.SetSize(8, 16);
  bar->SetThumbBox(&thumb);
  // The travel follows the thumb bitmap's width: 200 - 8 = 192.
  EXPECT_EQ(bar->Travel(), 192);
}

TEST_F(MedScrollTest, TicksAndGuardsForAnEmptyRangeOrNoTravel) {
  // An empty range has no share to compute, so the offset falls back to 0.
  bar->SetMax(0);
  bar->SetPosition(0);
  EXPECT_EQ(bar->ThumbOffset(), 0);
  bar->SetMax(100);
  // A bar as long as its thumb has no travel, so a drag has no distance to divide by and must
  // leave the position alone.
  bar->SetBounds(10, 10, 10, 21);
  EXPECT_EQ(bar->Travel(), 0);
  const POINT grab = bar->ClientToScreen({5, 10});
  vxheadless::MoveMouse(grab);
  vxheadless::PressButton(grab);
  Pump();
  MoveTo(bar, {8, 10});
  vxheadless::ReleaseButton(grab);
  Pump();
  EXPECT_EQ(bar->Position(), 0);
  // Eleven ticks at ((length - 8) div 10) x i: for 210 pixels every 20, from 4.
  bar->SetBounds(10, 10, 210, 21);
  form->Update();
  Pump();
  const std::uint32_t shadow = ColorToRGB(clBtnShadow);
  // A COLORREF holds red in its lowest byte, while the shown pixels hold it in the third, so the
  // two are swapped before comparing.
  const std::uint32_t shadowPixel = (GetRValue(shadow) << 16) | (GetGValue(shadow) << 8) | GetBValue(shadow);
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(ShownAt(10 + 20 * i + 4, 12), shadowPixel) << i;  // the thumb covers tick 0
  // This column lies midway between the ticks at 14 and 34 and proves that the ticks are separate
  // lines.
  EXPECT_NE(ShownAt(10 + 14, 12), shadowPixel);
}

}  // namespace
