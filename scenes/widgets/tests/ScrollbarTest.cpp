/*
 * Checks the scroll bar's geometry, mouse handling, script properties and drawing in a small scene
 * with known pictures. The fixture links the bar by name to a recording target, so a test can
 * compare the bar's Position with the scroll amounts the linked object received. Mouse tests press
 * first and then step or move, because the press picks the part that the later calls act on.
 * Unless a test changes them, Max is 10 and Position is 0, which puts the thumb at y 40 to 59.
 */
#include <gtest/gtest.h>

#include "scenes/core/PropertyTable.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

// Records the scrolls it is asked for.
class TScrollTarget final : public TAnimateObj {
 public:
  std::vector<int> Scrolls;
  void ScrollBy(int, int dy) override { Scrolls.push_back(dy); }
};

struct ScrollbarTest : ::testing::Test {
  TTestScene Test{200, 200};
  TDibScrollbarObj* Bar = nullptr;
  TScrollTarget* Page = nullptr;

  // A track of 16 x 100 at (50, 40); buttons 20 x 10 (normal half 5, pressed
  // half 6),
  // thumb 20 x 20.
  void SetUp() override {
    const int track = Test.AddPicture(SolidPicture8(16, 100, 3));
    const int button = Test.AddPicture(MakePicture8(20, 10, [](int x, int) { return BYTE(x < 10 ? 5 : 6); }));
    const int thumb = Test.AddPicture(SolidPicture8(20, 20, 7));
    Page = Test.Add(std::make_unique<TScrollTarget>());
    Page->Name = "Page";
    auto bar = std::make_unique<TDibScrollbarObj>();
    bar->DibID = std::int16_t(track);
    bar->UpIndex = bar->DownIndex = std::int16_t(button);
    bar->ThumbIndex = std::int16_t(thumb);
    // The link is by name: it must equal the Name given to Page above, or no scroll reaches the
    // recorder.
    bar->LinkName = "Page";
    Bar = Test.Add(std::move(bar));
    Bar->TakePicture(Test.Scene.GetDib(track));
    Bar->SetPos(50, 40);
    Bar->Width = 16;
    Bar->Height = 100;
    Bar->Refresh();
  }
};

TEST_F(ScrollbarTest, TheThumbTopFollowsThePosition) {
  // The thumb can travel 100 - 20 = 80 rows from y 40, so its top is 40 + 80 * Position / Max,
  // rounded: 1 of 3 gives 66.67 and so 67. With Max 0 the result is 0, not the track's top.
  struct TCase {
    int Max, Position, Top;
  } cases[] = {{10, 0, 40}, {10, 5, 80}, {10, 10, 120}, {3, 1, 67}, {0, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Max * 100 + c.Position);
    Bar->Max = std::int16_t(c.Max);
    Bar->SetPosition(c.Position);
    EXPECT_EQ(Bar->ThumbTop(), c.Top);
  }
}

TEST_F(ScrollbarTest, PartsAreCentredOnTheTrack) {
  const RECT up = Bar->PartRect(TDibScrollbarObj::kUpButton);
  EXPECT_EQ(up.left, 50 + 8 - 5);
  EXPECT_EQ(up.right - up.left, 10);
  EXPECT_EQ(up.top, 30);
  EXPECT_EQ(Bar->PartRect(TDibScrollbarObj::kDownButton).top, 140);
  EXPECT_EQ(Bar->PartAt(55, 35), TDibScrollbarObj::kUpButton);
  EXPECT_EQ(Bar->PartAt(55, 145), TDibScrollbarObj::kDownButton);
  EXPECT_EQ(Bar->PartAt(55, 45), TDibScrollbarObj::kThumb);
  EXPECT_EQ(Bar->PartAt(55, 90), TDibScrollbarObj::kTrackBelow);
  EXPECT_EQ(Bar->PartAt(10, 90), TDibScrollbarObj::kNone);
  // The hit area keeps the track's left edge even beside a button: x 50 counts at y 30, although
  // the up button itself starts at x 53.
  EXPECT_TRUE(Bar->HitTest(50, 30));
  EXPECT_FALSE(Bar->HitTest(50, 29));
  EXPECT_FALSE(Bar->HitTest(66, 60));
}

TEST_F(ScrollbarTest, HeldPartsStepByOneForButtonsAndEightForTheTrack) {
  Bar->Max = 20;
  // Start also places the thumb, which decides what lies under the mouse. At 18 of 20 the thumb
  // covers y 112 to 131, so y 138 is track below it, and 18 + 8 = 26 is held to 20.
  struct TCase {
    int Start, X, Y, Expected;
  } cases[] = {
      {5, 55, 145, 6},    // down button
      {5, 55, 35, 4},     // up button
      {5, 55, 130, 13},   // track below the thumb
      {15, 55, 45, 7},    // track above the thumb
      {18, 55, 138, 20},  // clamped to Max
      {0, 55, 35, 0},     // clamped to 0
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Y * 100 + c.Start);
    Bar->SetPosition(c.Start);
    Page->Scrolls.clear();
    ASSERT_TRUE(Bar->MouseDown(c.X, c.Y));
    Bar->Step();
    Bar->MouseUp(c.X, c.Y);
    EXPECT_EQ(Bar->Position, c.Expected);
    if (c.Expected != c.Start) {
      EXPECT_EQ(Page->Scrolls, std::vector<int>{c.Expected - c.Start});
    } else {
      EXPECT_TRUE(Page->Scrolls.empty());
    }
  }
}

TEST_F(ScrollbarTest, MaxZeroKeepsPositionZero) {
  Bar->Max = 0;
  ASSERT_TRUE(Bar->MouseDown(55, 145));
  Bar->Step();
  EXPECT_EQ(Bar->Position, 0);
  EXPECT_TRUE(Page->Scrolls.empty());
}

TEST_F(ScrollbarTest, SettingPositionClampsAndDoesNotScrollTheLinkedObject) {
  const int position = PropertyCode("Position");
  Bar->SetProp(position, 4, "");
  EXPECT_EQ(Bar->GetProp(position).Number, 4);
  Bar->SetProp(position, 99, "");
  EXPECT_EQ(Bar->Position, 10);
  Bar->SetProp(position, -3, "");
  EXPECT_EQ(Bar->Position, 0);
  Bar->SetProp(PropertyCode("Max"), -2, "");
  EXPECT_EQ(Bar->GetProp(PROP_MAX).Number, -2);
  EXPECT_TRUE(Page->Scrolls.empty());
}

TEST_F(ScrollbarTest, DraggingTheThumbScrollsByTheChange) {
  ASSERT_TRUE(Bar->MouseDown(55, 45));  // 5 below the thumb top
  // The grab offset of 5 is kept: 85 - 5 = 80 is half of the travel, hence 5 of 10.
  EXPECT_TRUE(Bar->MouseMove(55, 85));  // thumb top 80 of 40..120
  EXPECT_EQ(Bar->Position, 5);
  EXPECT_EQ(Page->Scrolls, std::vector<int>{5});
  EXPECT_TRUE(Bar->MouseMove(55, 500));
  EXPECT_EQ(Bar->Position, 10);
  EXPECT_FALSE(Bar->MouseUp(55, 500));
}

TEST_F(ScrollbarTest, AThumbAsTallAsTheTrackCannotBeDragged) {
  // Height 20 leaves the thumb no travel, so there is no range to turn a mouse row into a
  // position. The move still reports true.
  Bar->Height = 20;
  ASSERT_TRUE(Bar->MouseDown(55, 45));
  EXPECT_TRUE(Bar->MouseMove(55, 90));
  EXPECT_EQ(Bar->Position, 0);
}

TEST_F(ScrollbarTest, DrawShowsThePressedHalfOfAPart) {
  Test.Scene.Draw();
  EXPECT_EQ(Test.Pixel(55, 35), 0x050505u);
  // Both buttons share one picture, yet pressing one must leave the other on its normal half.
  Bar->Pressed = TDibScrollbarObj::kUpButton;
  Test.Scene.Draw();
  EXPECT_EQ(Test.Pixel(55, 35), 0x060606u);
  EXPECT_EQ(Test.Pixel(55, 145), 0x050505u);
  EXPECT_EQ(Test.Pixel(55, 45), 0x070707u);
}

TEST_F(ScrollbarTest, WithoutPicturesOnlyTheTrackDrawsAndScriptsStillScroll) {
  Bar->UpIndex = Bar->DownIndex = Bar->ThumbIndex = -1;
  Bar->Refresh();
  Test.Scene.Draw();
  EXPECT_EQ(Test.Pixel(55, 45), 0x030303u);
  Bar->SetProp(PROP_POSITION, 6, "");
  EXPECT_EQ(Bar->Position, 6);
}

}  // namespace
}  // namespace vxscene::testing
