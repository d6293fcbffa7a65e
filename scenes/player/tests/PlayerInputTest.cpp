/*
 * Checks the order in which a player with a main scene and a sub-scene steps, draws, notifies and
 * passes on mouse buttons. Both scenes are built alike and differ in a tag that starts the text of
 * each script. The engine logs the scripts it runs in engine_.Runs, and the tests compare that log
 * with the whole expected sequence.
 */
#include "scenes/core/DibAnimator.h"
#include "scenes/player/tests/PlayerTesting.h"

namespace vxscene::testing {
namespace {

// A scene whose every object, scene script and step the engine logs.
writer::TSceneDescription LoggingScene(const std::string& tag) {
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = 64;
  scene.Height = scene.ViewHeight = 48;
  scene.Pictures.push_back({writer::DexOf(*Strip(4, 10, 10))});
  // No position is set, and the presses at (3, 3) rely on the button covering that point in both
  // scenes.
  auto button = Record(SOT_BUTTON, 0, tag, writer::ButtonData({}, SCENE_VERSION4));
  button.Common.Events = {{SEV_ACTION, tag + "-step"},
                          {SEV_AFTERDRAW, tag + "-draw"},
                          {SEV_MOUSEDOWN, tag + "-down"},
                          {SEV_MOUSEUP, tag + "-up"}};
  scene.Objects.push_back(button);
  scene.Sections = {{SEV_SCENEMOUSEDOWN, tag + "-scenedown", {}}, {SEV_SCENEMOUSEUP, tag + "-sceneup", {}}};
  return scene;
}

class PlayerInputTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Load(LoggingScene("main"));
    const std::string sub = folder_.Path("sub.dad");
    ASSERT_TRUE(writer::WriteSceneFile(LoggingScene("sub"), sub));
    Send(DAM_LOADSUBSCENE, 0, LPARAM(sub.c_str()));
    player_->SubScene.Start();
    // The notification goes into the same log as the scripts, which shows its place among them.
    onNotification_ = [this](const TNotification& note) {
      if (note.Message == DAN_AFTERACTION) engine_.Runs.push_back("afteraction");
    };
    // Cleared last, so runs caused by loading and starting the scenes do not count in a test.
    engine_.Runs.clear();
  }
  // Cuts each entry at its first space. An entry without one, such as "afteraction", stays whole,
  // as find then gives npos.
  std::vector<std::string> Runs() {
    std::vector<std::string> names;
    for (const std::string& run : engine_.Runs) names.push_back(run.substr(0, run.find(' ')));
    return names;
  }
};

TEST_F(PlayerInputTest, ATickStepsBothThenDrawsBothThenNotifies) {
  Send(DAM_TICK);
  EXPECT_EQ(Runs(),
            (std::vector<std::string>{"main-step", "sub-step", "main-draw", "sub-draw", "afteraction"}));
}

TEST_F(PlayerInputTest, TheCursorIsDrawnAfterTheNotificationAndBeforeTheBlit) {
  Send(DAM_USEDIBCURSOR, 1);
  vxheadless::MoveMouse({40, 30});
  vxheadless::PumpMessages();
  COLORREF seenAtNotification = 0;
  // Replaces the hook from SetUp and samples the back buffer during the notification, before the
  // cursor is drawn; a different pixel after the tick shows that the cursor came later.
  onNotification_ = [&](const TNotification& note) {
    if (note.Message == DAN_AFTERACTION)
      seenAtNotification = player_->MainScene.BackBuffer()->GetPixelEx(41, 31);
  };
  Send(DAM_TICK);
  // The arrow's outline at its tip (4, 2) lands one pixel below-right of the pointer.
  EXPECT_NE(player_->MainScene.BackBuffer()->GetPixelEx(41, 31), seenAtNotification);
  const Surface* pixels = vxheadless::WindowPixels(window_);
  ASSERT_NE(pixels, nullptr);
  // The window matches the back buffer with the cursor in it, so the blit came after the cursor
  // was drawn.
  EXPECT_EQ(pixels->Row(31)[41] & 0xFFFFFF, player_->MainScene.BackBuffer()->GetPixelEx(41, 31) & 0xFFFFFF);
}

// The press runs the sub-scene's button script and then its scene script. The window holds the
// capture from the press to the release, and on the release the main scene runs its scene script
// but not its button's.
TEST_F(PlayerInputTest, APressTakenByTheSubSceneNeverReachesTheMainScene) {
  vxheadless::PressButton({3, 3});
  vxheadless::PumpMessages();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"sub-down", "sub-scenedown"}));
  EXPECT_EQ(GetCapture(), window_);
  engine_.Runs.clear();
  vxheadless::ReleaseButton({3, 3});
  vxheadless::PumpMessages();
  // The release reaches both scenes.
  EXPECT_EQ(Runs(), (std::vector<std::string>{"sub-up", "sub-sceneup", "main-sceneup"}));
  EXPECT_EQ(GetCapture(), HWND(0));
}

TEST_F(PlayerInputTest, ASecondPressInQuickSuccessionIsAPress) {
  // A full click comes first and its runs are cleared, so the log holds only the second press,
  // which is not released and leaves ButtonDown at 1.
  vxheadless::Click({3, 3});
  vxheadless::PumpMessages();
  engine_.Runs.clear();
  vxheadless::PressButton({3, 3});  // within the double-click time: WM_LBUTTONDBLCLK
  vxheadless::PumpMessages();
  EXPECT_EQ(Runs(), (std::vector<std::string>{"sub-down", "sub-scenedown"}));
  EXPECT_EQ(player_->ButtonDown, 1);
}

}  // namespace
}  // namespace vxscene::testing
