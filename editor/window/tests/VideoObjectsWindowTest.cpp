// Video objects in an editor window: the panel of play mode 0 shows at the
// object's place and moves with scrolling; an activated object of another
// mode plays in a player of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "editor/objects/VideoObject.h"
#include "platform/base/Clock.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/headless/Headless.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/platform/TestVideos.h"

namespace vxedit {
namespace {

class VideoObjectsWindowTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder.
    folder = testing::TempDir() + "video-window-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteTestVideo(folder + "/clip.avi", TTestVideo{48, 36, 3}));
    hwnd = MakeEditor(false, 220, 150);
    std::u16string text = u"Videos";
    for (int i = 0; i < 30; ++i) text += u"\r\nline";
    SetText(hwnd, text);
    TEditorObjects& objects = Editor(hwnd).State().Objects;
    objects.Settings.DataFolder = folder;
    // Takes the place of the insert dialog: it builds the object at once, in the mode that Insert
    // left in `playMode`. The clip is named without a path, so DataFolder is set first.
    objects.Dialogs = [this](WORD, TObjectSettings& settings) {
      auto* video = new TVideoObject(settings);
      video->Info.KindParam = playMode;
      video->SetFileName("clip.avi");
      return video;
    };
  }
  // The window goes first, so its objects are finished with the clip before the folder is removed.
  void TearDown() override {
    DestroyWindow(hwnd);
    std::filesystem::remove_all(folder);
    EditorWindowTest::TearDown();
  }
  // `playMode` must be set before InsertObject, because the Dialogs callback reads it while making
  // the object. The callback makes nothing but video objects, which is what allows the
  // static_cast.
  TVideoObject* Insert(WORD mode, int left, int line) {
    playMode = mode;
    auto* video = static_cast<TVideoObject*>(Editor(hwnd).State().Objects.InsertObject(INSERT_VIDEO));
    video->Info.Floating = 1;
    video->Info.InFlow = 0;
    video->Info.LeftDistance = WORD(left);
    video->Info.TopDistance = video->Info.RightDistance = video->Info.BottomDistance = 0;
    video->Info.Anchor = 5 * DWORD(line) + 2;
    return video;
  }
  // Insert writes the placement into Info directly, so call this afterwards: the reformat places
  // the objects and the pumped messages carry out the repaint.
  void Relayout() {
    SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    vxheadless::PumpMessages();
  }

  std::string folder;
  HWND hwnd = 0;
  WORD playMode = 0;
};

TEST_F(VideoObjectsWindowTest, ThePanelSitsAtTheObjectAndScrollsWithIt) {
  TVideoObject* shown = Insert(0, 10, 2);
  TVideoObject* played = Insert(1, 90, 1);
  Relayout();
  ASSERT_NE(shown->Panel(), nullptr);
  EXPECT_TRUE(shown->Panel()->Visible());
  const RECT at = shown->ObjectRect();
  EXPECT_EQ(shown->Panel()->Left(), at.left);
  EXPECT_EQ(shown->Panel()->Top(), at.top);
  EXPECT_EQ(shown->Panel()->Width(), 48 + 12);
  EXPECT_EQ(played->Panel(), nullptr);
  SavePng(*vxheadless::WindowPixels(hwnd), testing::TempDir() + "video-objects-window.png");

  // Asks for the real window's position in client coordinates rather than the panel's own Top(),
  // so the test fails if only the stored value moved.
  const auto panelTop = [&] {
    RECT r;
    GetWindowRect(shown->Panel()->Handle(), &r);
    POINT p{r.left, r.top};
    ScreenToClient(hwnd, &p);
    return p.y;
  };
  EXPECT_EQ(panelTop(), at.top);
  SendMessageW(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
  vxheadless::PumpMessages();
  SavePng(*vxheadless::WindowPixels(hwnd), testing::TempDir() + "video-objects-scrolled.png");
  // `at` was copied before the scroll, so it still holds the old place; one line is 20 pixels high
  // here.
  EXPECT_EQ(panelTop(), at.top - 20) << "moved up with the text by a line";

  played->Activate(0, 0);
  ASSERT_NE(played->Player(), nullptr);
  EXPECT_EQ(played->Player()->Mode(), avmPlaying);
  EXPECT_EQ(played->Player()->Top(), played->ObjectRect().top);
  SavePng(*vxheadless::WindowPixels(hwnd), testing::TempDir() + "video-objects-playing.png");
  // Time is simulated, so it moves only through these calls, and messages are pumped after each
  // advance so that the player can react. Player() is asked again afterwards, since an earlier
  // pointer would be dangling by then.
  for (int step = 0; step < 3; ++step) {
    vxheadless::AdvanceTime(100);
    vxheadless::PumpMessages();
  }
  EXPECT_EQ(played->Player(), nullptr) << "freed when it stopped";
}

}  // namespace
}  // namespace vxedit
