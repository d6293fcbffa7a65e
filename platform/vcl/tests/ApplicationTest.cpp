/*
 * Drives the global Application and Screen through a headless window system with simulated input
 * and checks what forms, handlers, hints and cursors do. The fixture runs on virtual time and
 * afterwards removes handlers and forms, since both globals outlive a test. A typical test shows a
 * form, posts or simulates input, then processes messages before checking the outcome.
 */
#include "platform/vcl/forms/Application.h"

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/UtilWindow.h"
#include "platform/vcl/controls/base/GraphicControl.h"
#include "platform/vcl/forms/Screen.h"

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::ClearShownMessageBoxes();
  }
  void TearDown() override {
    // The handlers capture locals of the finished test by reference, so they go before the forms
    // are deleted and the remaining messages are pumped.
    Application->OnMessage = nullptr;
    Application->OnException = nullptr;
    SetExceptionHandler(nullptr);
    while (Screen->FormCount() > 0) delete Screen->Forms(0);
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }
};

TEST_F(ApplicationTest, OnMessageSeesMessagesFirstAndMayKeepThem) {
  auto form = new TForm(nullptr);
  form->SetBounds(0, 0, 50, 50);
  int clicks = 0;
  form->OnClick = [&](TPersistent*) { ++clicks; };
  form->Show();
  std::vector<UINT> seen;
  // Each message is recorded before the verdict is given, so the kept WM_USER + 1 appears in the
  // list too.
  Application->OnMessage = [&](MSG& msg, bool& handled) {
    seen.push_back(msg.message);
    handled = msg.message == WM_USER + 1;
  };
  PostMessageW(form->Handle(), WM_USER + 1, 0, 0);
  PostMessageW(form->Handle(), WM_USER + 2, 0, 0);
  Application->ProcessMessages();
  // The messages are searched for rather than compared by position, as showing the form may queue
  // others.
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_USER + 1), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_USER + 2), seen.end());
}

TEST_F(ApplicationTest, HandlerExceptionsGoToOnExceptionOrAMessageBox) {
  Application->Initialize();
  Application->SetTitle("Velmorax 9");
  auto form = new TForm(nullptr);
  form->SetBounds(0, 0, 50, 50);
  form->OnClick = [](TPersistent*) { throw EConvertError("'x' is not a valid integer value"); };
  form->Show();
  const POINT inside = form->ClientToScreen({10, 10});
  vxheadless::Click(inside);
  Application->ProcessMessages();
  // An assertion that stops the test, because the next lines index the first box.
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  // The box shows the exception's text with a full stop added; OnException below receives it
  // without one.
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"'x' is not a valid integer value.");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].caption, u"Velmorax 9");
  std::string caught;
  Application->OnException = [&](TPersistent* sender, const std::exception& e) {
    EXPECT_EQ(sender, form);
    caught = e.what();
  };
  // Both clicks hit the same point, so a second of virtual time separates them; closer together
  // they could count as a double click.
  vxheadless::AdvanceTime(1000);
  vxheadless::Click(inside);
  Application->ProcessMessages();
  EXPECT_EQ(caught, "'x' is not a valid integer value");
  // The count is still 1: with OnException set, the second exception opens no box.
  EXPECT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
}

TEST_F(ApplicationTest, ActivationOfTheApplication) {
  std::vector<std::string> log;
  Application->OnActivate = [&](TPersistent*) { log.push_back("activate"); };
  Application->OnDeactivate = [&](TPersistent*) { log.push_back("deactivate"); };
  auto form = new TForm(nullptr);
  form->SetBounds(0, 0, 50, 50);
  form->Show();
  EXPECT_TRUE(Application->Active());
  // Showing the form may already have logged an activation, so recording starts afresh here.
  log.clear();
  SetActiveWindow(0);
  EXPECT_FALSE(Application->Active());
  SetActiveWindow(form->Handle());
  EXPECT_TRUE(Application->Active());
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
  // TearDown leaves these two handlers alone, yet they refer to the local log and deleting the
  // form could still fire them.
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
}

// Below the pointer, or above it near the screen's bottom, and within the
// screen's right edge.
TEST_F(ApplicationTest, HintShowsAfterThePauseOnTheScreenAndGoesOnAClick) {
  struct Case {
    POINT form;
    bool below;
  };
  // The second form ends at the right edge and, being 80 high but placed 50 above the bottom,
  // reaches 30 pixels past it. That leaves too little room for a hint below the pointer.
  const Case cases[] = {{{0, 0}, true},
                        {{GetSystemMetrics(SM_CXSCREEN) - 120, GetSystemMetrics(SM_CYSCREEN) - 50}, false}};
  for (const Case& c : cases) {
    auto form = new TForm(nullptr);
    form->SetBounds(c.form.x, c.form.y, 120, 80);
    auto box = new TCustomControl(form);
    box->SetBounds(10, 10, 40, 20);
    box->SetParent(form);
    box->SetHint("Play the sound");
    box->SetShowHint(true);
    form->Show();
    POINT inside = box->ClientToScreen({5, 5});
    vxheadless::MoveMouse(inside);
    Application->HandleMessage();
    // A tenth of a second is shorter than the pause, so no hint may be visible yet.
    vxheadless::AdvanceTime(100);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->HintWindow() == nullptr ||
                !IsWindowVisible(Application->HintWindow()->Handle()));
    // Handles messages until the hint appears; the limit of ten rounds makes a missing hint fail
    // the checks below instead of hanging the test.
    for (int i = 0;
         i < 10 && !(Application->HintWindow() && IsWindowVisible(Application->HintWindow()->Handle())); ++i)
      Application->HandleMessage();
    ASSERT_NE(Application->HintWindow(), nullptr);
    const TControl* hint = Application->HintWindow();
    EXPECT_TRUE(IsWindowVisible(Application->HintWindow()->Handle()));
    EXPECT_EQ(Application->HintWindow()->Caption(), "Play the sound");
    if (c.below) {
      EXPECT_GT(hint->Top(), inside.y);
    } else {
      EXPECT_LE(hint->Top() + hint->Height(), inside.y);
    }
    EXPECT_LE(hint->Left() + hint->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(hint->Left(), 0);
    vxheadless::Click(inside);
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(Application->HintWindow()->Handle()));
    vxheadless::MoveMouse({400, 300});
    Application->ProcessMessages();
    delete form;
  }
}

// Runs without the fixture, so it installs the headless system itself.
TEST(ScreenTest, SizeCursorsAndFonts) {
  vxheadless::Install();
  EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(Screen->Height(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(Screen->Cursors(crIBeam), LoadCursorW(0, IDC_IBEAM));
  EXPECT_EQ(Screen->Cursors(crHandPoint), LoadCursorW(0, IDC_HAND));
  // A number with no cursor registered falls back to the arrow.
  EXPECT_EQ(Screen->Cursors(12345), LoadCursorW(0, IDC_ARROW));
  Screen->SetCursors(1, LoadCursorW(0, IDC_CROSS));
  EXPECT_EQ(Screen->Cursors(1), LoadCursorW(0, IDC_CROSS));
  Screen->SetCursors(1, 0);
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(GetCursor(), LoadCursorW(0, IDC_WAIT));
  Screen->SetCursor(crDefault);
  TStrings* fonts = Screen->Fonts();
  // The strict comparison below demands ascending order without duplicates, and an empty list
  // would pass it unnoticed.
  ASSERT_GT(fonts->Count(), 0);
  for (int i = 1; i < fonts->Count(); ++i)
    EXPECT_LT(AnsiCompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0);
}

}  // namespace

namespace {

TEST_F(ApplicationTest, CursorsOfControlsAndTheScreen) {
  auto form = new TForm(nullptr);
  form->SetBounds(0, 0, 120, 80);
  auto box = new TCustomControl(form);
  box->SetBounds(10, 10, 40, 20);
  box->SetParent(form);
  box->SetCursor(crHandPoint);
  auto mark = new TGraphicControl(form);
  mark->SetBounds(60, 10, 20, 20);
  mark->SetParent(form);
  mark->SetCursor(crCross);
  form->Show();
  // The box covers x 10 to 50 and the mark 60 to 80, so x 95 is bare form. The last case returns
  // to the box, where the screen's hourglass overrides the hand.
  const struct {
    POINT client;
    TCursor screen;
    LPCWSTR expected;
  } cases[] = {
      {{15, 15}, crDefault, IDC_HAND},
      {{65, 15}, crDefault, IDC_CROSS},
      {{95, 35}, crDefault, IDC_ARROW},
      {{15, 15}, crHourGlass, IDC_WAIT},
  };
  for (const auto& c : cases) {
    Screen->SetCursor(c.screen);
    vxheadless::MoveMouse(form->ClientToScreen(c.client));
    Application->ProcessMessages();
    EXPECT_EQ(GetCursor(), LoadCursorW(0, c.expected)) << c.client.x;
  }
  // The screen is shared, so its cursor is put back for later tests.
  Screen->SetCursor(crDefault);
}

}  // namespace
