// The pupil's road through the program on the sample content, headless:
// start, the chooser, a unit's lesson screen, back to the chooser, close.
// Each stop is saved as a PNG in the test's output folder.
#include <filesystem>

#include "LessonChooser.h"
#include "LessonScreen.h"
#include "MainWindowFixture.h"

namespace lessons {
namespace {

class RoadWalkTest : public testing::MainWindowTest {
 protected:
  void Save(const std::string& stop) {
    vxheadless::AdvanceTime(100);
    Pump();
    std::filesystem::create_directories(VX_WALK_OUTPUT);
    EXPECT_TRUE(vxheadless::SaveWindowPng(MainFrm->Handle(), std::string(VX_WALK_OUTPUT) + "/" + stop + ".png")) << stop;
  }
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

TEST_F(RoadWalkTest, StartChooserUnitBackChooserClose) {
  Start();
  ASSERT_NE(dynamic_cast<TPLessFrm*>(MainFrm->CurrentChild), nullptr);
  Save("1-chooser");
  ClickChildArea({140, 162});  // unit 1
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), 1);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 1:  A visit from a pen pal");
  Save("2-unit-1");
  Click(MainFrm->btnBack);
  ASSERT_NE(dynamic_cast<TPLessFrm*>(MainFrm->CurrentChild), nullptr);
  Save("3-chooser-again");
  Click(MainFrm->btnClose);
  EXPECT_FALSE(IsWindowVisible(MainFrm->Handle()));
}

}  // namespace
}  // namespace lessons
