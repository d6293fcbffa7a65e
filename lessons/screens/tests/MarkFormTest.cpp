/*
 * Drives the score dialog headless and in virtual time: its texts and comment files, a missing
 * sound, closing by key or click, and a comparison with a reference picture. Every test gets a new
 * dialog from SetUp, and TearDown deletes the forms that are left. As ShowModal does not return
 * until the dialog closes, the closing test plants its input beforehand with After, whose timers
 * fire while the modal loop runs.
 */
#include "lessons/screens/MarkForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "lessons/data/MainData.h"
#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/ScreenshotCompare.h"

int FormPictureCount();

namespace lessons {
namespace {

void ClickOn(TControl* control, POINT point) {
  // The pointer goes there first, as a real mouse would before a click.
  vxheadless::MoveMouse(control->ClientToScreen(point));
  vxheadless::Click(control->ClientToScreen(point));
}

class MarkFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({1000, 1000});
    static_cast<void>(FormPictureCount());  // links the pictures' unit
    SetDataFolders(VX_PROGRAM_DIR);
    dialog = new TPMarkFrm(nullptr);
    dialog->AfterConstruction();
  }
  void TearDown() override {
    while (Screen->FormCount() > 0) delete Screen->Forms(0);
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }

  // Runs action once, after milliseconds of virtual time.
  TTimer* After(UINT milliseconds, std::function<void()> action) {
    auto timer = new TTimer(dialog);
    timer->SetInterval(milliseconds);
    timer->SetOnTimer([timer, action](TPersistent*) {
      // Switched off before action runs, so it cannot fire again even if action handles messages.
      timer->SetEnabled(false);
      action();
    });
    return timer;
  }

  TPMarkFrm* dialog = nullptr;
};

TEST_F(MarkFormTest, ScoresShowTheirMarkAndSpeakTheirComment) {
  const struct {
    double score;
    const char* caption;
    const char* comment;
  } cases[] = {
      {8.5, "8.5", "You are a good student.wav"}, {5.5, "5.5", "Try to be better.wav"},
      {0, "0", "Please try again.wav"},           {10, "10", "You are excellent.wav"},
      {6.6666, "6.7", "Try to be better.wav"},
  };
  for (const auto& c : cases) {
    dialog->ShowScore(c.score);
    EXPECT_EQ(dialog->lbMark->Caption(), c.caption) << c.score;
    EXPECT_EQ(dialog->CommentFile(), c.comment) << c.score;
    EXPECT_EQ(dialog->Media->FileName(), DataFolder + "Mark\\" + c.comment) << c.score;
    EXPECT_EQ(dialog->Media->Mode(), mpPlaying) << c.score;
  }
}

TEST_F(MarkFormTest, AMissingCommentPlaysNothing) {
  // No comment file is found under this folder, so PlayComment returns before it opens the player
  // and DeviceID stays 0.
  SetDataFolders(::testing::TempDir() + "no-program/");
  dialog->ShowScore(9);
  EXPECT_EQ(dialog->lbMark->Caption(), "9");
  EXPECT_EQ(dialog->CommentFile(), "You are excellent.wav");
  EXPECT_EQ(dialog->Media->DeviceID(), 0u);
}

TEST_F(MarkFormTest, FirstKeyOrClickClosesWhileSpeaking) {
  const struct {
    const char* name;
    std::function<void(TPMarkFrm*)> act;
    TModalResult result;  // mrOk: still open when the test ends it
  } cases[] = {
      {"key", [](TPMarkFrm*) { vxheadless::PressKey('A'); }, mrCancel},
      {"space", [](TPMarkFrm*) { vxheadless::PressKey(VK_SPACE); }, mrCancel},
      {"picture",
       [](TPMarkFrm* d) {
         ClickOn(d->MainCaption, {40, 160});
       },
       mrCancel},
      {"mark",
       [](TPMarkFrm* d) {
         ClickOn(d->lbMark, {100, 30});
       },
       mrCancel},
      {"close button",
       [](TPMarkFrm* d) {
         ClickOn(d->btnClose, {10, 10});
       },
       mrCancel},
      {"mouse move",
       [](TPMarkFrm* d) {
         vxheadless::MoveMouse(d->MainCaption->ClientToScreen({40, 160}));
       },
       mrOk},
  };
  for (const auto& c : cases) {
    // One dialog serves all the cases, as closing only hides it.
    dialog->ShowScore(10);
    bool speaking = false;
    TTimer* act = After(50, [&] {
      // Read before the input, which may close the dialog.
      speaking = dialog->Media->Mode() == mpPlaying;
      c.act(dialog);
    });
    // Ends the case whose input must not close the dialog: after the mouse move it is still open
    // at 500 ms and returns mrOk, while a close at 50 ms returns mrCancel.
    TTimer* end = After(500, [&] { dialog->SetModalResult(mrOk); });
    EXPECT_EQ(dialog->ShowModal(), c.result) << c.name;
    EXPECT_TRUE(speaking) << c.name;
    EXPECT_FALSE(dialog->Visible()) << c.name;
    // After a close at 50 ms the second timer is still waiting; deleted here, it cannot fire
    // during AdvanceTime below or end the next case.
    delete act;
    delete end;
    vxheadless::MoveMouse({1000, 1000});
    vxheadless::AdvanceTime(1000);  // no double click with the next case
  }
}

TEST_F(MarkFormTest, ShowsTheMarkOverThePicture) {
  BOOL off = FALSE;
  // Text is drawn without smoothing, so its pixels do not depend on the system's setting.
  SystemParametersInfoW(SPI_SETFONTSMOOTHING, off, nullptr, 0);
  dialog->ShowScore(8.5);
  dialog->Show();
  vxheadless::PumpMessages();
  const ReferenceComparison result = CompareWithReference(*vxheadless::WindowPixels(dialog->Handle()),
                                                          "score-dialog", ::testing::TempDir(), kTextEdges);
  // A run that wrote the reference passes too, even with a failure text.
  EXPECT_TRUE(result.failure.empty() || result.written) << result.failure;
}

}  // namespace
}  // namespace lessons
