// The frame-by-frame player and its panel on MJPEG test videos, headless on
// virtual time.
#include "ui/avi/AVIControl.h"

#include <unistd.h>

#include <cstdio>

#include "platform/files/FileBytes.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/TestVideos.h"
#include "testsupport/platform/WaveSamples.h"
#include "ui/avi/AVIWin.h"

namespace {

// In the first case the width is the limit: 320 x 240 in 200 x 200 is 200 wide and 200 * 240 / 320
// = 150 high, so 25 are left above and below. In the fourth the height is: 100 * 320 / 240 gives
// 133 wide, and the odd pixel of the 267 left over goes to the right, so the frame spans 133 to
// 266.
TEST(AVIDisplayRectTest, TheFrameFitsWithItsAspectCentred) {
  struct Case {
    int w, h, cw, ch;
    RECT expected;
  } cases[] = {
      {320, 240, 200, 200, {0, 25, 200, 175}},
      {240, 320, 200, 200, {25, 0, 175, 200}},
      {320, 240, 320, 240, {0, 0, 320, 240}},
      {320, 240, 400, 100, {133, 0, 266, 100}},
      {100, 300, 50, 300, {0, 75, 50, 225}},
      // 3 x 2 into 5 high: 7.5 rounds to the even 8.
      {3, 2, 20, 5, {6, 0, 14, 5}},
  };
  for (const Case& c : cases) {
    const RECT r = AVIDisplayRect(c.w, c.h, c.cw, c.ch);
    EXPECT_EQ(r.left, c.expected.left) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
    EXPECT_EQ(r.top, c.expected.top) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
    EXPECT_EQ(r.right, c.expected.right) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
  }
}

// The two colours keep red at opposite ends: bits 16 to 23 in a surface pixel, the low byte in a
// COLORREF. MJPEG is lossy, so each channel may be off by up to 40.
bool Near(std::uint32_t pixel, COLORREF color) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 40; };
  return close(int(pixel >> 16) & 0xFF, GetRValue(color)) &&
         close(int(pixel >> 8) & 0xFF, GetGValue(color)) && close(int(pixel) & 0xFF, GetBValue(color));
}

// Each test gets a 64 x 48 player at (10, 10) on a form. The handlers count position events and
// record the mode at each mode event, so a test can check how often and in which order they came.
class AVIControlTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    AVIFileInit();
    player = Place<TAVIControl>(form.get(), 10, 10, 64, 48);
    player->OnPosition = [this](TPersistent*) { ++positions; };
    player->OnNotifyMode = [this](TPersistent*) { modes.push_back(player->Mode()); };
    ShowForm();
  }
  // The base class tears down before the video files are removed, and AVIFileExit, which balances
  // the AVIFileInit of SetUp, comes last.
  void TearDown() override {
    KitTest::TearDown();
    for (const std::string& path : files) std::remove(path.c_str());
    AVIFileExit();
  }
  // The process id keeps test runs side by side apart, and the number of files so far tells the
  // videos of one test apart. A failed write is an EXPECT, since ASSERT cannot be used in a
  // function that returns a value.
  std::string Video(const TTestVideo& video = {}) {
    files.push_back(testing::TempDir() + "avi-control-" + std::to_string(getpid()) + "-" +
                    std::to_string(files.size()) + ".avi");
    EXPECT_TRUE(WriteTestVideo(files.back(), video));
    return files.back();
  }
  // The name is set before activating, and the pump at the end lets the first frame be painted
  // before a test looks at pixels.
  void Open(const TTestVideo& video = {}) {
    player->SetFilename(Video(video));
    player->SetActive(true);
    ASSERT_TRUE(player->Active());
    Pump();
  }
  // The colour in the middle of the player's bottom half.
  std::uint32_t Shown() const {
    // The player starts at (10, 10), so column 10 + 32 is the middle of its 64 pixels and row 10 +
    // 36 is three quarters down its 48.
    const Surface* pixels = vxheadless::WindowPixels(form->Handle());
    return pixels->Row(10 + 36)[10 + 32];
  }
  // One timer step at most a call: timer messages do not pile up.
  static void Tick(DWORD milliseconds) {
    // Several frames need several calls: four frames at 10 a second are four calls of 100, not one
    // of 400.
    vxheadless::AdvanceTime(milliseconds);
    Pump();
  }

  TAVIControl* player = nullptr;
  int positions = 0;
  std::vector<int> modes;
  std::vector<std::string> files;
};

// At 10 frames a second a step is due after 100 ms, so 99 ms must change nothing and one more must
// show frame 1. Opening raises neither event: the one position event comes from the step, and the
// two mode events from Play and Stop.
TEST_F(AVIControlTest, OpensShowsFrameZeroAndStepsAtTheFrameRate) {
  Open();
  EXPECT_EQ(player->Mode(), avmOpen);
  EXPECT_EQ(player->FrameCount(), 5u);
  EXPECT_EQ(player->FrameRate(), 10);
  // The 32 x 24 video has the same aspect as the 64 x 48 player, so no band is left at the top.
  EXPECT_EQ(player->DisplayRect().top, 0);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(0)));
  player->Play();
  EXPECT_EQ(player->Mode(), avmPlaying);
  Tick(99);
  EXPECT_EQ(player->FrameIndex(), 0u);
  Tick(1);
  EXPECT_EQ(player->FrameIndex(), 1u);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(1)));
  EXPECT_EQ(positions, 1);
  player->Stop();
  EXPECT_EQ(modes, (std::vector<int>{avmPlaying, avmOpen}));

  int width = 0, height = 0;
  EXPECT_TRUE(GetAVIFrameSize(files.back(), width, height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 24);
  EXPECT_FALSE(GetAVIFrameSize("/nonexistent/movie.avi", width, height));
}

// Three frames a second give 1000 / 3 = 333 ms. One frame in three seconds rounds to a rate of 0,
// which has no frame time of its own, so 1000 ms is used.
TEST_F(AVIControlTest, TheIntervalIsTheRoundedFrameTimeAndARateOfZeroPlaysOneFrameASecond) {
  struct Case {
    int num, den;
    WORD rate;
    DWORD interval;
  } cases[] = {{3, 1, 3, 333}, {1, 3, 1, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    Open(TTestVideo{32, 24, 3, c.num, c.den});
    EXPECT_EQ(player->FrameRate(), c.rate);
    player->Play();
    Tick(c.interval - 1);
    EXPECT_EQ(player->FrameIndex(), 0u);
    Tick(1);
    EXPECT_EQ(player->FrameIndex(), 1u);
    player->SetActive(false);
    EXPECT_EQ(player->Mode(), avmClosed);
  }
}

// The step past the last frame ends playing and sets the index back to 0 while frame 3 stays on
// screen, so index and picture differ until something else is drawn.
TEST_F(AVIControlTest, ForwardsStopsAfterTheLastFrameWithoutDrawingFrameZero) {
  Open(TTestVideo{32, 24, 4});
  player->SetFrameIndex(2);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(2))) << "set while idle: shown at once";
  player->Play();
  Tick(100);
  EXPECT_EQ(player->FrameIndex(), 3u);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(3)));
  Tick(100);
  EXPECT_EQ(player->FrameIndex(), 0u);
  EXPECT_EQ(player->Mode(), avmOpen);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(3))) << "frame 0 is not drawn";
  // From the last frame playing starts again at frame 0.
  player->SetFrameIndex(3);
  player->Play();
  EXPECT_EQ(player->FrameIndex(), 0u);
  player->Stop();

  player->SetAutoRepeat(true);
  player->SetFrameIndex(3);
  player->Play();
  EXPECT_EQ(player->FrameIndex(), 0u);
  // The four steps go through frames 1, 2, 3 and back to 0, which is drawn this time because
  // playing goes on.
  for (int step = 0; step < 4; ++step) Tick(100);
  EXPECT_EQ(player->FrameIndex(), 0u);
  EXPECT_EQ(player->Mode(), avmPlaying) << "repeating wraps round";
  EXPECT_TRUE(Near(Shown(), TestVideoColor(0)));
}

// Play moves the index from 0 to 3 at once, without waiting for a step. The steps then give 2, 1
// and 0, and the one after that stops with the index back at 3, the mirror image of playing
// forwards.
TEST_F(AVIControlTest, BackwardsFromFrameZeroBeginsAtTheLastFrame) {
  Open(TTestVideo{32, 24, 4});
  player->SetReversedPlaying(true);
  player->Play();
  EXPECT_EQ(player->FrameIndex(), 3u);
  Tick(100);
  EXPECT_EQ(player->FrameIndex(), 2u);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(2)));
  Tick(100);
  Tick(100);
  EXPECT_EQ(player->FrameIndex(), 0u);
  Tick(100);
  EXPECT_EQ(player->FrameIndex(), 3u);
  EXPECT_EQ(player->Mode(), avmOpen);
}

// The step counts on from the new index, 2 to 3, so frame 2 itself is never drawn.
TEST_F(AVIControlTest, FrameIndexSetWhilePlayingOnlyMovesTheNextStep) {
  Open(TTestVideo{32, 24, 4});
  player->Play();
  Tick(100);
  ASSERT_TRUE(Near(Shown(), TestVideoColor(1)));
  player->SetFrameIndex(2);
  Pump();
  EXPECT_TRUE(Near(Shown(), TestVideoColor(1))) << "nothing drawn at once";
  Tick(100);
  EXPECT_EQ(player->FrameIndex(), 3u);
  EXPECT_TRUE(Near(Shown(), TestVideoColor(3)));
}

TEST_F(AVIControlTest, WithSysCaptureAnyClickOrKeyStopsPlaying) {
  Open(TTestVideo{32, 24, 4});
  player->SetSysCapture(true);
  // The second click lands on the form outside the player. It still stops the video because the
  // player holds the mouse capture while it plays.
  const std::function<void()> stoppers[] = {
      [&] {
        ClickAt(player, {5, 5});
      },
      [&] {
        ClickAt(form.get(), {200, 150});
      },
      [&] { Press(VK_SPACE); },
      [&] { Press('A'); },
  };
  for (const auto& stop : stoppers) {
    // The index is set back so that each round plays from frame 0, wherever the one before
    // stopped.
    player->SetFrameIndex(0);
    player->Play();
    ASSERT_EQ(player->Mode(), avmPlaying);
    EXPECT_TRUE(player->MouseCapture());
    stop();
    EXPECT_EQ(player->Mode(), avmOpen);
    EXPECT_FALSE(player->MouseCapture());
  }
}

TEST_F(AVIControlTest, AFileWithoutVideoLeavesThePlayerInactiveAndThePanelDisabled) {
  const std::string wave = testing::TempDir() + "avi-control-" + std::to_string(getpid()) + ".wav";
  // Listed with the videos so that TearDown deletes it too.
  files.push_back(wave);
  const std::vector<BYTE> bytes = wavesamples::ConstantWave(8000, 1, 8000, 100);
  ASSERT_TRUE(WriteFileBytes(wave, bytes.data(), bytes.size()));
  for (const std::string& name : {wave, std::string("/nonexistent/movie.avi")}) {
    SCOPED_TRACE(name);
    player->SetFilename(name);
    player->SetActive(true);
    EXPECT_FALSE(player->Active());
    // Only what the mode must not be is checked, for a file that has no video as for one that does
    // not exist.
    EXPECT_NE(player->Mode(), avmOpen);
    player->Play();
    EXPECT_NE(player->Mode(), avmPlaying);
    Pump();
    // The mask drops the top byte, which holds no colour.
    EXPECT_EQ(Shown() & 0xFFFFFF, 0u) << "black";
  }
  auto* panel = Place<TAVIWin>(form.get(), 100, 10, 150, 120);
  panel->SetFilename(wave);
  panel->SetActive(true);
  EXPECT_FALSE(panel->Active());
  EXPECT_FALSE(panel->Button()->Enabled());
  EXPECT_FALSE(panel->Bar()->Enabled());
}

// AutoSize is set before the video is opened, so the panel takes its size on activating: 64 + 12
// by 48 + 32. The bar starts at 26 and is 76 - 30 = 46 wide, which leaves 4 free at the right
// edge.
TEST_F(AVIControlTest, ThePanelSizesToTheVideoAndKeepsButtonAndBarInStep) {
  auto* panel = Place<TAVIWin>(form.get(), 100, 10, 150, 120);
  panel->SetColors(0, TColor(RGB(200, 190, 160)), TColor(RGB(250, 245, 230)), TColor(RGB(120, 110, 90)));
  panel->SetFilename(Video(TTestVideo{64, 48, 4}));
  panel->SetAutoSize(true);
  panel->SetActive(true);
  ASSERT_TRUE(panel->Active());
  EXPECT_EQ(panel->Width(), 64 + 12);
  EXPECT_EQ(panel->Height(), 48 + 32);
  EXPECT_EQ(panel->Player()->Left(), 6);
  EXPECT_EQ(panel->Bar()->Left(), 26);
  EXPECT_EQ(panel->Bar()->Width(), 64 + 12 - 30);
  EXPECT_EQ(panel->Bar()->Max(), 4);
  EXPECT_TRUE(panel->Button()->Enabled());
  EXPECT_TRUE(panel->Bar()->Enabled());
  Pump();
  ClickAt(panel->Button(), {8, 8});
  EXPECT_EQ(panel->Player()->Mode(), avmPlaying);
  // The pictures are written for looking at; no check reads them.
  SavePng(*vxheadless::WindowPixels(form->Handle()), testing::TempDir() + "avi-panel-playing.png");
  vxheadless::AdvanceTime(100);
  Pump();
  EXPECT_GT(panel->Player()->FrameIndex(), 0u);
  EXPECT_EQ(panel->Bar()->Position(), int(panel->Player()->FrameIndex())) << "the bar follows the player";
  ClickAt(panel->Button(), {8, 8});
  EXPECT_EQ(panel->Player()->Mode(), avmOpen);
  // Here the link is tested the other way round: a key moves the bar, and the player has to
  // follow.
  panel->Bar()->SetFocus();
  Press(VK_RIGHT);
  EXPECT_EQ(panel->Player()->FrameIndex(), DWORD(panel->Bar()->Position()));
  Pump();
  SavePng(*vxheadless::WindowPixels(form->Handle()), testing::TempDir() + "avi-panel.png");
}

}  // namespace
