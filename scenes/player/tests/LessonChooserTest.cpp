// A scene shaped like the lesson chooser: a background, a row of unit
// buttons with hot and pressed frames, and a looping movie. A click on a
// unit's button reaches the host as that unit's number.
#include "platform/windows/backend/BackEnd.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/objects/DibButton.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/player/tests/PlayerTesting.h"
#include "scenes/script/SceneScriptEngine.h"

namespace vxscene::testing {
namespace {

constexpr int kUnits = 4;
constexpr int kButtonSide = 30;

// Buttons of 30 pixels with gaps of 15: units 1 to 4 start at 20, 65, 110 and 155, and the last
// ends at 185, inside the scene's width of 200.
int UnitLeft(int unit) { return 20 + (unit - 1) * 45; }

// unitTwoClick: the script of unit 2's OnClick, when it has one.
writer::TSceneDescription LessonChooser(const char* unitTwoClick = nullptr) {
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = 200;
  scene.Height = scene.ViewHeight = 120;
  // The order of the pictures counts: the button records below pass 0, for this strip of three
  // button-sized frames, and the movie record passes 1, for the four frames of 16 by 16.
  scene.Pictures.push_back({writer::DexOf(*Strip(3, kButtonSide, kButtonSide))});
  scene.Pictures.push_back({writer::DexOf(*Strip(4, 16, 16))});
  writer::TObjectRecord background;
  background.TypeCode = SOT_BACKGROUND;
  background.Common.Name = "Back";
  background.Common.Width = 200;
  background.Common.Height = 120;
  background.ClassData = writer::BackgroundData({0x336699}, SCENE_VERSION4);
  scene.Objects.push_back(background);
  for (int unit = 1; unit <= kUnits; ++unit) {
    writer::TButtonFields fields;
    fields.Frames = 3;
    // The unit number doubles as the button's identifier, which FindButton looks up and which the
    // host gets back in the notification's WParam.
    fields.Identifier = std::int16_t(unit);
    auto button =
        Record(SOT_BUTTON, 0, "Unit" + std::to_string(unit), writer::ButtonData(fields, SCENE_VERSION4));
    button.Common.XPos = std::int16_t(UnitLeft(unit));
    button.Common.YPos = 40;
    button.Common.Width = button.Common.Height = kButtonSide;
    if (unitTwoClick != nullptr && unit == 2) button.Common.Events = {{SEV_CLICK, unitTwoClick}};
    scene.Objects.push_back(button);
  }
  writer::TMovieFields movie;
  auto star = Record(SOT_MOVIE, 1, "Star", writer::MovieData(movie, SCENE_VERSION4));
  star.Common.XPos = 170;
  // The star covers rows 5 to 20, above the buttons that start at row 40, so clicks at row 55
  // never land on it.
  star.Common.YPos = 5;
  star.Common.Height = 16;
  scene.Objects.push_back(star);
  return scene;
}

// Loads the chooser for each test and offers clicks by unit number. UnitTwoClick is asked for in
// SetUp, not in a constructor, so a derived fixture's override takes effect before the scene is
// built.
class LessonChooserTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Load(LessonChooser(UnitTwoClick()));
    vxheadless::AdvanceTime(25);
  }
  virtual const char* UnitTwoClick() const { return nullptr; }
  // Clicks the middle of a unit's button, for unit 3 at (110 + 15, 55). The pointer moves there
  // first and time advances, so the button can turn hot before the press; the second advance lets
  // the click take effect before the caller checks.
  void ClickUnit(int unit) {
    const POINT point{UnitLeft(unit) + kButtonSide / 2, 55};
    vxheadless::MoveMouse(point);
    vxheadless::AdvanceTime(25);
    vxheadless::Click(point);
    vxheadless::AdvanceTime(25);
  }
  // Identifiers in the order the notifications came, so a comparison checks the order and the
  // count as well as the values.
  std::vector<LONG> Reported() const {
    std::vector<LONG> ids;
    for (const TNotification& note : Of(DAN_BUTTONEVENT)) ids.push_back(LONG(note.WParam));
    return ids;
  }
};

// Unit 3 is clicked before unit 1, so a result that followed the buttons' positions instead of the
// clicks would fail.
TEST_F(LessonChooserTest, AClickOnAUnitButtonReportsItsUnit) {
  ClickUnit(3);
  ClickUnit(1);
  EXPECT_EQ(Reported(), (std::vector<LONG>{3, 1}));
}

TEST_F(LessonChooserTest, TheButtonUnderThePointerShowsItsHotFrame) {
  ClickUnit(2);
  const auto* button = static_cast<const TDibButton*>(player_->MainScene.FindButton(2));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Frame, 2);  // HotStart, after the release over it
  const Surface* pixels = vxheadless::WindowPixels(window_);
  ASSERT_NE(pixels, nullptr);
  // The sample is at x 70, five pixels inside unit 2's button. The mask drops the top byte, which
  // is not part of the colour.
  EXPECT_EQ(pixels->Row(55)[UnitLeft(2) + 5] & 0xFFFFFF, 0x020202u);  // the hot cell's grey
  // x 5 lies left of the first button at 20. A COLORREF keeps red in its low byte, while the
  // window's pixels keep it in the high one, so 0x336699 reads as 0x996633.
  EXPECT_EQ(pixels->Row(55)[5] & 0xFFFFFF, 0x996633u);                // the background, COLORREF 0x336699
}

TEST_F(LessonChooserTest, TheHotFrameGoesWhenThePointerLeavesTheWindow) {
  const auto* button = static_cast<const TDibButton*>(player_->MainScene.FindButton(2));
  ASSERT_NE(button, nullptr);
  struct Case {
    const char* name;
    void (*leave)();
  };
  const Case cases[] = {
      {"off every window", [] { vxwin::QueueMouseLeave(); }},
      {"to a point outside the window",
       [] {
         vxheadless::MoveMouse({900, 900});
       }},
  };
  for (const Case& c : cases) {
    // Each case first brings the pointer back over unit 2 and checks that the button noticed, so
    // the second case cannot pass on the state the first one left.
    vxheadless::MoveMouse({UnitLeft(2) + kButtonSide / 2, 55});
    vxheadless::AdvanceTime(25);
    ASSERT_TRUE(button->MouseIn) << c.name;
    c.leave();
    vxheadless::AdvanceTime(25);
    EXPECT_FALSE(button->MouseIn) << c.name;
  }
}

TEST_F(LessonChooserTest, TheMoviePlaysWhileTheChooserWaits) {
  const auto* star = static_cast<const TDibMovieObj*>(player_->MainScene.FindObject("Star"));
  ASSERT_NE(star, nullptr);
  // SetUp has already advanced the movie, so the test compares with the frame seen now instead of
  // a fixed number.
  const int before = star->Frame;
  vxheadless::AdvanceTime(25);
  EXPECT_NE(star->Frame, before);
}

// The chooser with the real script engine, whose unit 2 never ends its
// OnClick on its own.
class EndlessClickChooserTest : public LessonChooserTest {
 protected:
  // The loop has to run for real, so the scene script engine takes the place of the fixture's own.
  TScriptEngine* Engine() override { return &script::SceneScriptEngine(); }
  const char* UnitTwoClick() const override { return "While 1\r\nEndWhile"; }
};

TEST_F(EndlessClickChooserTest, TheChooserGoesOnDrawingAndAnsweringAfterTheEndlessClick) {
  // The script has no end of its own, so this call returns only if the engine stops it. The click
  // is still reported to the host, which is why 2 comes first in the list below.
  ClickUnit(2);
  const auto* star = static_cast<const TDibMovieObj*>(player_->MainScene.FindObject("Star"));
  ASSERT_NE(star, nullptr);
  const int before = star->Frame;
  vxheadless::AdvanceTime(25);
  EXPECT_NE(star->Frame, before) << "the movie still plays";
  ClickUnit(kUnits);
  EXPECT_EQ(Reported(), (std::vector<LONG>{2, kUnits})) << "the last button still answers";
  EXPECT_TRUE(player_->MainScene.Running());
}

}  // namespace
}  // namespace vxscene::testing
