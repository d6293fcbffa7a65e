/*
 * Drives the button window class through synthetic mouse and key input and checks what the host
 * window hears and what the button reports about itself. Input is queued with vxheadless, pumped
 * through the message loop, and then read back in three ways: BM_GETSTATE or BM_GETCHECK on the
 * button, counts of WM_COMMAND in the host's log, and pixels of the host's surface. The log is not
 * cleared between steps, so the counts within a test add up. Clicks that must stay single have the
 * clock moved on before them, because two quick ones at one spot make a double click.
 */
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class ButtonClassTest : public ControlTest {
 protected:
  // The default rectangle makes a button 100 wide and 30 high, so the client point {20, 10} lies
  // inside it and {200, 100} outside. The default id 7 is the CtlID that the owner-draw test
  // expects.
  HWND Button(DWORD style, RECT r = {10, 10, 110, 40}, int id = 7) {
    return Control(u"Button", style, r, u"&Go", id);
  }
  static LRESULT Check(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0); }
  void Click(HWND button) {
    // Without this step two calls in a row on one button would pair up as a double click.
    vxclock::Advance(1000 * 1000);
    ClickAt(button, {20, 10});
  }
};

TEST_F(ButtonClassTest, APushButtonClicksOnlyWhenReleasedInside) {
  const HWND button = Button(BS_PUSHBUTTON);
  vxheadless::PressButton(OnScreen(button, {20, 10}));
  vxheadless::PumpMessages();
  EXPECT_EQ(GetCapture(), button);
  EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // This point is off the button but still inside the 320 by 240 host. The button learns of the
  // move because it holds the capture.
  vxheadless::MoveMouse(OnScreen(button, {200, 100}));
  vxheadless::PumpMessages();
  EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  vxheadless::ReleaseButton(OnScreen(button, {200, 100}));
  vxheadless::PumpMessages();
  EXPECT_EQ(Notifications(button, BN_CLICKED), 0);
  EXPECT_EQ(GetCapture(), 0u);

  // Keeps the next press from being taken together with the first one as a double click.
  vxclock::Advance(1000 * 1000);
  vxheadless::PressButton(OnScreen(button, {20, 10}));
  // The moves out and back are queued and handled by one pump, so what counts is where the release
  // happens, not that the mouse once left.
  vxheadless::MoveMouse(OnScreen(button, {200, 100}));
  vxheadless::MoveMouse(OnScreen(button, {30, 12}));
  vxheadless::ReleaseButton(OnScreen(button, {30, 12}));
  vxheadless::PumpMessages();
  EXPECT_EQ(Notifications(button, BN_CLICKED), 1) << "back inside before the release";
}

TEST_F(ButtonClassTest, SpaceAndEnterClickAFocusedPushButton) {
  const HWND button = Button(BS_DEFPUSHBUTTON);
  SetFocus(button);
  // Space works in two halves: key down pushes the button in, key up makes the click. Enter below
  // clicks within a single key press, and BM_CLICK needs no input at all.
  vxheadless::KeyDown(VK_SPACE);
  vxheadless::PumpMessages();
  EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(Notifications(button, BN_CLICKED), 0);
  vxheadless::KeyUp(VK_SPACE);
  vxheadless::PumpMessages();
  EXPECT_EQ(Notifications(button, BN_CLICKED), 1);
  Press(VK_RETURN);
  EXPECT_EQ(Notifications(button, BN_CLICKED), 2);
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(Notifications(button, BN_CLICKED), 3);
  EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

struct CheckCase {
  DWORD style;
  // The BM_GETCHECK result after the first, second and third click: 0 unchecked, 1 checked, 2
  // indeterminate.
  std::vector<LRESULT> afterClicks;
};

TEST_F(ButtonClassTest, CheckBoxesChangeByClicksAsTheirStyleSays) {
  const CheckCase cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_CHECKBOX, {0, 0, 0}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_3STATE, {0, 0, 0}},
  };
  for (const CheckCase& c : cases) {
    const HWND box = Button(c.style);
    for (std::size_t i = 0; i < c.afterClicks.size(); ++i) {
      Click(box);
      EXPECT_EQ(Check(box), c.afterClicks[i]) << "style " << c.style << " click " << i;
    }
    // The styles without AUTO keep their check state and still notify, leaving the change to the
    // parent. Three is the number of clicks in each case.
    EXPECT_EQ(Notifications(box, BN_CLICKED), 3) << "style " << c.style;
    // The boxes share one rectangle, so the old one has to go before the next is clicked at the
    // same point.
    DestroyWindow(box);
  }
  const HWND twoState = Button(BS_CHECKBOX);
  // A two-state box has no indeterminate state and takes the request as checked, while a push
  // button below ignores BM_SETCHECK.
  SendMessageW(twoState, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Check(twoState), BST_CHECKED);
  const HWND push = Button(BS_PUSHBUTTON);
  SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(push), BST_UNCHECKED);
}

TEST_F(ButtonClassTest, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
  HWND radios[5];
  for (int i = 0; i < 5; ++i) {
    // WS_GROUP on 0 and 3 starts two groups in creation order: radios 0 to 2, and radios 3 and 4.
    const DWORD group = (i == 0 || i == 3) ? WS_GROUP : 0;
    radios[i] = Button(BS_AUTORADIOBUTTON | group, RECT{10, 10 + 30 * i, 110, 35 + 30 * i}, 10 + i);
  }
  // Gives the second group a checked button first, so that a click in the first group could
  // wrongly clear it and be noticed.
  SendMessageW(radios[3], BM_SETCHECK, BST_CHECKED, 0);
  Click(radios[0]);
  EXPECT_EQ(Check(radios[0]), BST_CHECKED);
  Click(radios[2]);
  EXPECT_EQ(Check(radios[0]), BST_UNCHECKED);
  EXPECT_EQ(Check(radios[2]), BST_CHECKED);
  EXPECT_EQ(Check(radios[3]), BST_CHECKED) << "another group";
  Click(radios[4]);
  EXPECT_EQ(Check(radios[3]), BST_UNCHECKED);
  EXPECT_EQ(Check(radios[2]), BST_CHECKED);
  // Created after radio 4 without WS_GROUP. Lacking the AUTO style, it reports the click but does
  // not check itself.
  const HWND plain = Button(BS_RADIOBUTTON, RECT{150, 10, 250, 35});
  Click(plain);
  EXPECT_EQ(Check(plain), BST_UNCHECKED);
  EXPECT_EQ(Notifications(plain, BN_CLICKED), 1);
}

TEST_F(ButtonClassTest, AnOwnerDrawnButtonIsDrawnByTheParentInItsState) {
  std::vector<UINT> states;
  Handler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_DRAWITEM) return std::nullopt;
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    EXPECT_EQ(d->CtlType, ODT_BUTTON);
    EXPECT_EQ(d->CtlID, 7u);
    states.push_back(d->itemState);
    return TRUE;
  };
  const HWND button = Button(BS_OWNERDRAW);
  // Forces the pending paint now, so that WM_DRAWITEM has arrived before the states are read.
  UpdateWindow(host_);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back() & ODS_SELECTED, 0u);
  vxheadless::PressButton(OnScreen(button, {20, 10}));
  vxheadless::PumpMessages();
  UpdateWindow(host_);
  // Masking with both bits and comparing with both demands that both are set: the press has pushed
  // the button and also given it the focus.
  EXPECT_EQ(states.back() & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
  vxheadless::ReleaseButton(OnScreen(button, {20, 10}));
  vxheadless::PumpMessages();
  EXPECT_EQ(Notifications(button, BN_CLICKED), 1);
  // The handler refers to the local vector, so it must be gone before the test returns and the
  // vector dies.
  Handler() = nullptr;
}

TEST_F(ButtonClassTest, DoubleClicksAreToldWithBsNotify) {
  const HWND notifying = Button(BS_PUSHBUTTON | BS_NOTIFY);
  const HWND quiet = Button(BS_PUSHBUTTON, RECT{150, 10, 250, 40});
  for (HWND b : {notifying, quiet}) {
    vxclock::Advance(1000 * 1000);
    const POINT p = OnScreen(b, {20, 10});
    // Two clicks at one point with no clock step between them form a double click. The quiet
    // button, lacking BS_NOTIFY, counts the second as a plain click, hence two BN_CLICKED.
    vxheadless::Click(p);
    vxheadless::Click(p);
    vxheadless::PumpMessages();
  }
  EXPECT_EQ(Notifications(notifying, BN_DBLCLK), 1);
  EXPECT_EQ(Notifications(quiet, BN_DBLCLK), 0);
  EXPECT_EQ(Notifications(quiet, BN_CLICKED), 2);
}

TEST_F(ButtonClassTest, AGroupBoxLetsTheMouseThroughAndDrawsItsFrame) {
  const HWND group = Button(BS_GROUPBOX, RECT{10, 10, 200, 100});
  ClickAt(group, {50, 50});
  bool hostGotClick = false;
  // The log holds messages received by the host itself, so a button-down found there shows that
  // the group box did not keep the click.
  for (const LoggedMessage& m : Log()) hostGotClick |= m.hwnd == host_ && m.message == WM_LBUTTONDOWN;
  EXPECT_TRUE(hostGotClick);
  // The box is 90 high, so its client rows run from 0 to 89: the shadow line is at 88 and the
  // highlight on the last row, 89.
  EXPECT_EQ(PixelAt(group, {100, 88}), SurfaceColor(GetSysColor(COLOR_3DSHADOW))) << "the etched bottom edge";
  EXPECT_EQ(PixelAt(group, {100, 89}), SurfaceColor(GetSysColor(COLOR_3DHIGHLIGHT)));
}

}  // namespace
