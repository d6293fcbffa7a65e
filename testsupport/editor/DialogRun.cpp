/*
 * Drives dialogs from a polling timer and compares a form's pixels with a reference picture. SetUp
 * installs the headless back end and virtual time before it makes the script, whose timer looks
 * for the wanted form while messages are pumped. TearDown drops the script first, while virtual
 * time is still on.
 */
#include "testsupport/editor/DialogRun.h"

#include "editor/window/FileDialogs.h"
#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace vxedit {

TModalScript::~TModalScript() {
  timer_.reset();
  vxheadless::PumpMessages();
}

void TModalScript::WhileAnyOpen(std::function<bool(TForm*)> action) {
  timer_ = std::make_unique<TTimer>(nullptr);
  timer_->SetInterval(50);
  timer_->SetOnTimer([this, action](TPersistent*) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      if (action(Screen->Forms(i))) {
        // Only an accepted form stops the timer, so one that opens later is found at a later tick.
        timer_->SetEnabled(false);
        return;
      }
    }
  });
}

void ExpectLooksLikeReference(TForm& form, const std::string& name) {
  form.SetBounds(0, 0, form.Width(), form.Height());
  form.Show();
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(form.Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result = CompareWithReference(*pixels, name, testing::TempDir(), kTextEdges);
  // A written reference ends the test as skipped, not passed.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

void DialogTest::SetUp() {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  vxheadless::MoveMouse({900, 900});
  script_ = std::make_unique<TModalScript>();
  vxheadless::ClearShownMessageBoxes();
}

void DialogTest::TearDown() {
  script_.reset();
  FileDialogHook() = nullptr;
  vxclock::UseVirtualTime(false);
}

std::u16string DialogTest::LastMessage() {
  const auto& shown = vxheadless::ShownMessageBoxes();
  return shown.empty() ? u"" : shown.back().text;
}

}  // namespace vxedit
