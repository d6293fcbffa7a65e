/*
 * Drives the control on a form with simulated mouse, wheel and key input and checks offsets, bar
 * positions, cursor, events and one screenshot. The fixture's control is 200 by 150, and most
 * tests load a picture 500 high, which leaves 350 rows to scroll. Load attaches the bar before the
 * page, so loading sets the bar's range.
 */
#include "ui/hotrack/DibHotrack.h"

#include <gtest/gtest.h>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// A page 200 wide in bands of 40 pixels, alternately blue and yellow.
HGLOBAL StripedPage(int height, const std::vector<TDibTrackRegion>& regions) {
  // dibBar takes inclusive corners, so the last band is cut at height - 1: for 500 rows it runs
  // from 480 to 499.
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), 200, height);
  for (int top = 0; top < height; top += 40)
    dibBar(picture.get(), 0, top, 199, std::min(top + 39, height - 1),
           (top / 40) % 2 == 0 ? RGB(40, 60, 200) : RGB(240, 220, 60));
  return WriteDibTrackBlock(picture.get(), regions);
}

// The rectangles overlap in x 60 to 119 and y 40 to 59, where list order decides. The second ID
// fills all 21 bytes.
const std::vector<TDibTrackRegion> kDibRegions = {
    {{20, 20, 120, 60}, "apple"},
    {{60, 40, 180, 100}, "ABCDEFGHIJKLMNOPQRSTU"},
};

class DibHotrackTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    page = Place<TDibHotrack>(form.get(), 10, 10, 200, 150);
    bar = Place<TAdvScrollbar>(form.get(), 212, 10, 16, 150);
    ShowForm();
  }
  void Load(int height, bool withBar = true) {
    if (withBar) page->SetScrollbar(bar);
    const HGLOBAL block = StripedPage(height, kDibRegions);
    ASSERT_EQ(page->LoadFromMemory(block), TDibTrackResult::Ok);
    GlobalFree(block);
    Pump();
  }
  void Wheel(int delta) {
    vxheadless::Wheel(page->ClientToScreen({50, 50}), delta);
    Pump();
  }
  TDibHotrack* page = nullptr;
  TAdvScrollbar* bar = nullptr;
};

}  // namespace

TEST_F(DibHotrackTest, ScrollsByWheelKeysAndBarAndReportsPositionPlusOne) {
  Load(500);
  EXPECT_EQ(bar->MaxRange(), 350);
  EXPECT_TRUE(bar->Visible());
  // The click gives the control the focus, which the key presses below need; (5, 5) lies outside
  // both regions.
  ClickAt(page, {5, 5});
  Wheel(-120);
  EXPECT_EQ(page->ScrollOffset(), 12);
  EXPECT_EQ(bar->Position(), 13);
  Wheel(120);
  EXPECT_EQ(page->ScrollOffset(), 0);
  // Each step starts from the offset before it: 0 + 10, + 150, - 10, then the end at 350, where a
  // further page down changes nothing.
  struct Step {
    int key;
    int offset;
  } steps[] = {{VK_DOWN, 10},  {VK_NEXT, 160}, {VK_UP, 150}, {VK_END, 350},
               {VK_NEXT, 350}, {VK_HOME, 0},   {VK_PRIOR, 0}};
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(page->ScrollOffset(), step.offset) << step.key;
    // The bar keeps its position within its range.
    EXPECT_EQ(bar->Position(), std::min(step.offset + 1, 350)) << step.key;
  }
  // The bar's maximum is MaxRange - 1; its thumb positions are 1-based.
  page->Perform(WM_VSCROLL, SB_THUMBTRACK, 101);
  EXPECT_EQ(page->ScrollOffset(), 100);
  page->Perform(WM_VSCROLL, SB_BOTTOM, 0);
  // The bar stops at 349, one less than the End key's 350, so page up from there gives 349 - 150 =
  // 199.
  EXPECT_EQ(page->ScrollOffset(), 349);
  page->Perform(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(page->ScrollOffset(), 199);
}

// Scrollable needs the picture to be higher than the client area; 150 against 150 is not.
TEST_F(DibHotrackTest, PageAsHighAsTheClientDoesNotScroll) {
  Load(150);
  EXPECT_FALSE(bar->Visible());
  ClickAt(page, {5, 5});
  Wheel(-120);
  Press(VK_NEXT);
  EXPECT_EQ(page->ScrollOffset(), 0);
}

TEST_F(DibHotrackTest, PageDownWithoutABarScrollsThePageOnly) {
  Load(500, false);
  const int position = bar->Position();
  ClickAt(page, {5, 5});
  Press(VK_NEXT);
  EXPECT_EQ(page->ScrollOffset(), 150);
  EXPECT_EQ(bar->Position(), position);
}

TEST_F(DibHotrackTest, RegionsChangeTheCursorAndReportTheirIds) {
  Load(500);
  std::vector<std::string> tracked;
  std::vector<std::string> clicked;
  page->OnTracking = [&](TPersistent*, const RECT&, const std::string& id) { tracked.push_back(id); };
  page->OnHottrack = [&](TPersistent*, const RECT&, const std::string& id) { clicked.push_back(id); };
  // (100, 50) lies in both regions and the first wins.
  MoveTo(page, {100, 50});
  EXPECT_EQ(page->Cursor(), crHandPoint);
  EXPECT_TRUE(IsRectEmpty(&page->Highlighted()));  // ShowHotRegion is off
  // x 170 is past the right edge of the first region, so only the second matches.
  ClickAt(page, {170, 90});
  MoveTo(page, {190, 140});
  EXPECT_EQ(page->Cursor(), 0);
  // After a scroll the point is taken in the picture: y 30 + 40 is "apple"'s
  // band only in the second region.
  Wheel(-120);
  Wheel(-120);
  Wheel(-120);
  ASSERT_EQ(page->ScrollOffset(), 36);
  // Three notches of 12 give 36, so the click falls on picture row 66, inside the second region
  // only.
  ClickAt(page, {150, 30});
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[0], "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(clicked[1], "ABCDEFGHIJKLMNOPQRSTU");
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked[0], "apple");
}

TEST_F(DibHotrackTest, WrongSignatureLeavesThePageEmpty) {
  Load(500);
  // 64 zero bytes hold a full header, so the signature check is the one that refuses.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  EXPECT_EQ(page->LoadFromMemory(block), TDibTrackResult::WrongSignature);
  GlobalFree(block);
  EXPECT_EQ(page->Picture(), nullptr);
  EXPECT_TRUE(page->Regions().empty());
  EXPECT_EQ(page->LoadFromMemory(0), TDibTrackResult::Ok);
}

TEST_F(DibHotrackTest, HighlightedRegionsScreenshot) {
  Load(500);
  page->SetShowHotRegion(true);
  MoveTo(page, {100, 50});
  EXPECT_EQ(page->Highlighted().left, 20);
  auto* second = Place<TDibHotrack>(form.get(), 10, 165, 200, 30);
  second->SetShowHotRegion(true);
  second->SetHotType(hrBar);
  const HGLOBAL block = StripedPage(200, kDibRegions);
  second->LoadFromMemory(block);
  GlobalFree(block);
  Pump();
  // Row 25 hits the region that starts at row 20, of which the 30-row control shows only the top.
  MoveTo(second, {100, 25});
  MoveTo(form.get(), {290, 190});
  MoveTo(second, {100, 25});
  const ReferenceComparison result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()),
                                                          "hotrack-pages", testing::TempDir(), kTextEdges);
  EXPECT_TRUE(result.failure.empty()) << result.failure;
}
