// The lesson chooser in the main window on the sample Data folder, against
// the real player window: the commands that start its scene, the captions
// a unit's button writes, and the way to the lesson screen and back.
#include "LessonChooser.h"

#include "LessonScreen.h"
#include "MainWindowFixture.h"
#include "PlayerRecorder.h"

namespace lessons {
namespace {

// The player's commands and notifications the chooser meets.
constexpr UINT kRun = WM_USER + 4, kLoadScene = WM_USER + 17, kButtonEvent = WM_USER + 19, kRedraw = WM_USER + 29;

class LessonChooserTest : public testing::MainWindowTest {
 protected:
  TPLessFrm* Chooser() const { return dynamic_cast<TPLessFrm*>(MainFrm->CurrentChild); }
  // A click at a point of the child area, with time for the scene's frames.
  void ClickChildArea(POINT point) {
    const POINT screen = MainFrm->ClientToScreen({point.x, point.y + 48});
    vxheadless::MoveMouse(screen);
    vxheadless::AdvanceTime(100);
    Pump();
    vxheadless::Click(screen);
    vxheadless::AdvanceTime(100);
    Pump();
  }
};

TEST_F(LessonChooserTest, StartStopsLoadsRedrawsAndRuns) {
  Start();
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_FALSE(MainFrm->btnBack->Visible());
  EXPECT_TRUE(Chooser()->Background->Running());
  PlayerRecorder recorder(Chooser()->Background->Handle());
  Chooser()->StartLessonScene();
  const auto sent = recorder.Between(kRun, kRedraw);
  std::vector<UINT> order;
  for (const auto& entry : sent)
    if (entry.Message == kRun || entry.Message == kLoadScene || entry.Message == kRedraw) order.push_back(entry.Message);
  ASSERT_EQ(order, (std::vector<UINT>{kRun, kLoadScene, kRedraw, kRun}));
  EXPECT_EQ(sent.front().WParam, 0u);
  EXPECT_EQ(sent.back().WParam, 1u);
}

TEST_F(LessonChooserTest, CaptionsOfNumberedUnitsAndFurtherRecords) {
  EXPECT_EQ(EnglishCaption(10, 10, "Title"), "UNIT 10:  Title");
  EXPECT_EQ(VietnameseCaption(10, 10, u"T\u00EAn"), u"B\u00E0i 10:  T\u00EAn");
  EXPECT_EQ(EnglishCaption(11, 11, "Review"), "Review");
  EXPECT_EQ(VietnameseCaption(11, 11, u"\u00D4n t\u1EADp"), u"\u00D4n t\u1EADp");
  EXPECT_EQ(EnglishCaption(3, 0, "No number"), "UNIT 0:  No number");
}

struct ButtonCase {
  WPARAM wParam;
  bool opens;
};

// Button numbers are signed 16-bit; only 1..count open a lesson.
TEST_F(LessonChooserTest, ButtonEventsOutsideTheTableDoNothing) {
  Start();
  const std::int32_t count = 6;  // the units of content/Lesson.tsv
  for (const ButtonCase& c : {ButtonCase{0, false}, ButtonCase{0xFFFF, false}, ButtonCase{count + 1, false},
                              ButtonCase{0x10000 + count + 1, false}}) {
    SendMessageW(Chooser()->Background->Handle(), kButtonEvent, c.wParam, 0);
    Pump();
    ASSERT_NE(Chooser(), nullptr) << c.wParam;
    EXPECT_FALSE(MainFrm->lblUnitName->Visible());
  }
  SendMessageW(Chooser()->Background->Handle(), kButtonEvent, 0x10000 + count, 0);
  Pump();
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), count);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 6:  The environment");
  EXPECT_EQ(MainFrm->lblUnitVietmames->Content(), u"B\u00E0i 6:  M\u00F4i tr\u01B0\u1EDDng");
}

TEST_F(LessonChooserTest, AClickOnAUnitOpensItsLessonAndBackReturns) {
  Start();
  ClickChildArea({585, 172});  // the second unit's button
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), 2);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 2:  Clothing");
  EXPECT_TRUE(MainFrm->lblUnitName->Visible());
  EXPECT_EQ(MainFrm->lblUnitVietmames->Content(), u"B\u00E0i 2:  Qu\u1EA7n \u00E1o");
  EXPECT_TRUE(MainFrm->lblUnitVietmames->Visible());
  EXPECT_TRUE(MainFrm->btnBack->Visible());
  Click(MainFrm->btnBack);
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_FALSE(MainFrm->btnBack->Visible());
}

}  // namespace
}  // namespace lessons
