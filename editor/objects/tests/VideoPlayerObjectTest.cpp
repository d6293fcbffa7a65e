// Video objects with their players: the panel of play mode 0 at the
// object's place, and the player an activated object of another mode runs.
#include <unistd.h>

#include <filesystem>

#include "editor/model/EditorContext.h"
#include "editor/objects/VideoObject.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/TestVideos.h"

namespace vxedit {
namespace {

// The objects made here see later changes to settings, which is how a test switches one to
// printing after it is built.
class VideoPlayerObjectTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ShowForm();
    settings.Window = form->Handle();
    settings.Editor = &context;
    // The process id keeps test processes that run at the same time out of each other's folder.
    settings.DataFolder = testing::TempDir() + "video-objects-" + std::to_string(getpid());
    std::filesystem::create_directories(settings.DataFolder);
    ASSERT_TRUE(WriteTestVideo(settings.DataFolder + "/clip.avi", TTestVideo{32, 24, 3}));
  }
  void TearDown() override {
    std::filesystem::remove_all(settings.DataFolder);
    KitTest::TearDown();
  }
  // The mode is set before the file name, because naming the file is what opens the panel in mode
  // 0. On a case-sensitive file system "Clip.avi" finds clip.avi only if the lookup ignores case.
  std::unique_ptr<TVideoObject> Video(WORD playMode) {
    auto video = std::make_unique<TVideoObject>(settings);
    video->Info.Floating = 1;
    video->Info.KindParam = playMode;
    video->SetFileName("Clip.avi");
    return video;
  }

  TEditorContext context;
  TObjectSettings settings;
};

TEST_F(VideoPlayerObjectTest, PlayModeZeroShowsThePanelAtTheObjectsPlaceAsItScrolls) {
  std::unique_ptr<TVideoObject> video = Video(0);
  ASSERT_NE(video->Panel(), nullptr);
  EXPECT_TRUE(video->Panel()->Active());
  // The panel adds 12 across and 32 down to the 32 by 24 frame, giving 44 by 56.
  EXPECT_EQ(video->NaturalWidth, 32 + 12) << "the panel's size is the object's";
  EXPECT_EQ(video->NaturalHeight, 24 + 32);
  DibCanvas canvas(200, 200);
  video->Draw(canvas.dc(), 20, 60);
  EXPECT_EQ(video->Panel()->Left(), 20);
  EXPECT_EQ(video->Panel()->Top(), 60);
  EXPECT_TRUE(video->Panel()->Visible());
  // The point lies inside the panel's place, so a white pixel proves that Draw only moved the
  // panel.
  EXPECT_EQ(canvas.At(30, 70), 0xFFFFFFu) << "the panel, not the object, draws";
  video->Draw(canvas.dc(), 20, 30);
  EXPECT_EQ(video->Panel()->Top(), 30) << "scrolled up by 30";
  video->HideControl();
  EXPECT_FALSE(video->Panel()->Visible());

  // A copy opens its own panel.
  TVideoObject copy(settings);
  ASSERT_TRUE(copy.CopyFrom(*video));
  ASSERT_NE(copy.Panel(), nullptr);
  EXPECT_NE(copy.Panel(), video->Panel());

  // Printing draws the white box.
  settings.Printing = true;
  // A blue page makes the white box visible; the second point, left of x 20, must stay blue.
  DibCanvas page(200, 200, RGB(0, 0, 255));
  video->Draw(page.dc(), 20, 60);
  EXPECT_EQ(page.At(30, 70), 0xFFFFFFu);
  EXPECT_EQ(page.At(10, 70), 0x0000FFu);
}

TEST_F(VideoPlayerObjectTest, AnotherModePlaysWhenActivatedAndFreesThePlayerWhenItStops) {
  std::unique_ptr<TVideoObject> video = Video(1);
  EXPECT_EQ(video->Panel(), nullptr);
  EXPECT_EQ(video->NaturalWidth, 32) << "the video's frame size";
  DibCanvas canvas(200, 200);
  video->Draw(canvas.dc(), 10, 10);
  EXPECT_EQ(canvas.At(20, 20), 0u) << "a black box without a preview";
  // The point falls in the box just drawn at 10, 10, and the player then opens at that place.
  video->Activate(20, 20);
  ASSERT_NE(video->Player(), nullptr);
  EXPECT_EQ(video->Player()->Mode(), avmPlaying);
  EXPECT_TRUE(video->Player()->SysCapture());
  EXPECT_EQ(video->Player()->Left(), 10);
  // The step limit ends the loop even if the player never stops; Pump handles the messages that
  // free it.
  for (int step = 0; step < 3 && video->Player() != nullptr; ++step) {
    vxheadless::AdvanceTime(100);
    Pump();
  }
  EXPECT_EQ(video->Player(), nullptr) << "freed when it stopped";
  video->Draw(canvas.dc(), 10, 10);

  video->EnableSound(false);
  video->Activate(20, 20);
  EXPECT_EQ(video->Player(), nullptr) << "disabled";
}

}  // namespace
}  // namespace vxedit
