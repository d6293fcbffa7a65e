/*
 * Drives a hotrack object that shows a page from a memory block and is linked by name to a scroll
 * bar. The fixture loads the page at (10, 10) with 40 rows showing, so scene row y is page row y -
 * 10 + Offset. The tests send mouse, wheel and property calls, then check the offset, the bar, the
 * drawn pixels or the script runs the engine recorded. Step loads the page again from Source after
 * it was released.
 */
#include <gtest/gtest.h>

#include "scenes/core/PropertyTable.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

// A transparent page of 20 x 100 with regions "7" at rows 0-9 and 50-59
// and "go" at rows 20-29.
std::vector<BYTE> PageBlock(int height = 100) {
  // The height changes only the picture, not the regions: with 40 rows the second "7" lies below
  // its end.
  auto picture = SolidPicture8(20, height, 0);
  return WriteDibTrackPage(picture.get(),
                           {{{0, 0, 20, 10}, "7"}, {{0, 20, 20, 30}, "go"}, {{0, 50, 20, 60}, "7"}});
}

struct HotrackTest : ::testing::Test {
  TTestScene Test{60, 60};
  TDibHotrackObj* Page = nullptr;
  TDibScrollbarObj* Bar = nullptr;

  // The bar is named and in the scene before Prepare looks for it, and the page is loaded last, so
  // that the load can give the bar its range.
  void SetUp() override {
    Bar = Test.Add(std::make_unique<TDibScrollbarObj>());
    Bar->Name = "Bar";
    Page = Test.Add(std::make_unique<TDibHotrackObj>());
    Page->ScrollBarName = "Bar";
    Page->SetPos(10, 10);
    Page->Height = 40;
    Page->Prepare();
    Load(PageBlock());
    Test.Scene.BackBuffer()->Bar(0, 0, 59, 59, 0);
  }
  void Load(const std::vector<BYTE>& block) {
    // Source keeps the block for later loads by Step, and clearing SourceFailed lets them happen
    // after an earlier failure.
    Page->Source = block;
    Page->SourceFailed = 0;
    Page->LoadPage(block.data(), block.size());
  }
};

TEST_F(HotrackTest, AWrongSignatureLeavesAnEmptyObjectThatIsNotReadAgain) {
  std::vector<BYTE> block = PageBlock();
  // Inverting the byte changes the signature whatever its value is.
  block[0] ^= 0xFF;
  Load(block);
  EXPECT_FALSE(Page->HasPage());
  EXPECT_FALSE(Page->MouseMove(15, 15));
  EXPECT_FALSE(Page->MouseDown(15, 15));
  Page->Source = PageBlock();  // a good block now, but the failed source is not retried
  Page->Step();
  EXPECT_FALSE(Page->HasPage());
  Test.Scene.Draw();
  EXPECT_EQ(Test.Pixel(15, 15), 0u);
}

TEST_F(HotrackTest, ARegionAndItsTwinLightUpTogether) {
  Page->ShowHighlight = 1;
  Page->HighlightColor = 0x0000FF;
  Page->SetOffset(45);  // rows 45..84: the second "7" at view rows 15..24
  // 100 page rows less 40 showing allow offsets up to 60, so 45 is taken as it is.
  ASSERT_EQ(Page->Offset, 45);
  Page->SetOffset(0);
  EXPECT_TRUE(Page->MouseMove(15, 12));
  Page->SetOffset(45);
  Test.Scene.Draw();
  EXPECT_EQ(Test.Pixel(15, 20), 0xFF0000u);  // twin, 0xRRGGBB of colour 0x0000FF
  EXPECT_EQ(Test.Pixel(15, 30), 0u);
  Page->SetOffset(0);
  // The page is transparent, so the highlight of the previous frame would stay in the buffer
  // without this.
  Test.Scene.BackBuffer()->Bar(0, 0, 59, 59, 0);
  Test.Scene.Draw();
  EXPECT_EQ(Test.Pixel(15, 12), 0xFF0000u);
  EXPECT_EQ(Test.Pixel(15, 35), 0u);  // "go" stays dark
}

TEST_F(HotrackTest, TheWheelMovesTwelveAndTheBarFollowsTheOffset) {
  EXPECT_EQ(Bar->Max, 60);
  EXPECT_EQ(Bar->Visible, 1);
  EXPECT_FALSE(Page->MouseWheel(-120));  // the pointer is elsewhere
  // Scene row 45 is page row 35, which has no region: being over the object is enough for the
  // wheel.
  Page->MouseMove(15, 45);
  EXPECT_TRUE(Page->MouseWheel(-120));
  EXPECT_EQ(Page->Offset, 12);
  EXPECT_EQ(Bar->Position, 12);
  Page->MouseWheel(120);
  // The second step back would lead from 0 to -12 and is held at 0.
  Page->MouseWheel(120);
  EXPECT_EQ(Page->Offset, 0);
  EXPECT_EQ(Bar->Position, 0);
  Bar->SetPosition(0);
  Bar->ScrollPosition(8);  // the bar scrolls the page
  EXPECT_EQ(Page->Offset, 8);
}

TEST_F(HotrackTest, APageNoTallerThanTheObjectCannotScrollAndHidesItsBar) {
  Load(PageBlock(40));
  EXPECT_EQ(Bar->Visible, 0);
  Page->SetProp(PropertyCode("Position"), 5, "");
  EXPECT_EQ(Page->GetProp(PropertyCode("Position")).Number, 0);
}

TEST_F(HotrackTest, AClickRunsOnHotrackWithTheRegionText) {
  TTestScene::SetEvent(*Page, SEV_USER, "hot");
  EXPECT_TRUE(Page->MouseDown(15, 32));
  EXPECT_EQ(Page->ClickedText, "go");
  EXPECT_EQ(Test.Scene.EventText, "go");
  EXPECT_EQ(Test.Engine.Runs.back(), "hot 15 0 0");
  EXPECT_TRUE(Page->MouseDown(15, 12));
  // The region text is also passed as a number: "7" gives 7, and "go" gave 0 above.
  EXPECT_EQ(Test.Engine.Runs.back(), "hot 15 7 0");
  EXPECT_FALSE(Page->MouseDown(15, 45));  // no region there
}

TEST_F(HotrackTest, AReleasedOrHiddenPageComesBackFromItsBlock) {
  Page->ReleaseResources();
  EXPECT_FALSE(Page->HasPage());
  Page->Step();
  EXPECT_TRUE(Page->HasPage());
  Page->SetVisible(false);
  EXPECT_FALSE(Page->HasPage());
  Page->SetVisible(true);
  Page->Step();
  EXPECT_TRUE(Page->HasPage());
  std::unique_ptr<TAnimateObj> clone(Page->CreateClone());
  EXPECT_TRUE(static_cast<TDibHotrackObj&>(*clone).HasPage());
}

}  // namespace
}  // namespace vxscene::testing
