/*
 * Sends mouse and key input and scroll calls to scroll bar controls and to the bars a window
 * carries itself, and checks which scroll messages come of it. Input tests empty the message log
 * first, then compare everything Scrolls() picks out of it, so a missing, extra or misplaced
 * message fails. A control's messages go to its parent with the control's handle, a window's own
 * bar tells the window itself with 0.
 */
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

// One scroll message as its receiver got it. The defaulted comparison covers every field, so lists
// of them can be compared whole.
struct Scroll {
  HWND window;
  UINT message;
  WORD code;
  WORD pos;
  LPARAM control;
  bool operator==(const Scroll&) const = default;
};

class ScrollBarClassTest : public ControlTest {
 protected:
  // Splits wParam into the code in its low word and the position in its high word, keeping the
  // order of arrival.
  std::vector<Scroll> Scrolls() const {
    std::vector<Scroll> out;
    for (const LoggedMessage& m : Log())
      if (m.message == WM_VSCROLL || m.message == WM_HSCROLL)
        out.push_back({m.hwnd, m.message, LOWORD(static_cast<DWORD>(m.wParam)),
                       HIWORD(static_cast<DWORD>(m.wParam)), m.lParam});
    return out;
  }
  // A vertical bar 16 wide and 200 high: arrows of 16, 168 of track.
  HWND Bar() {
    const HWND bar = Control(u"ScrollBar", SBS_VERT, {10, 10, 26, 210});
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range 0 to 99 holds 100 units. With a page of 10 the highest position is 99 - 10 + 1 =
    // 90.
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 0;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    return bar;
  }
};

struct PartCase {
  int y;
  WORD code;
};

TEST_F(ScrollBarClassTest, ClicksOnTheArrowsAndTheTrackTellTheParentTheirCodes) {
  const HWND bar = Bar();
  // At position 0 the thumb would cover y 16 to 32 and catch the click at 30. At 50 it starts near
  // 16 + 152 * 50 / 90 = 100, leaving track to click on both sides.
  SetScrollPos(bar, SB_CTL, 50, TRUE);
  const PartCase cases[] = {{4, SB_LINEUP}, {195, SB_LINEDOWN}, {30, SB_PAGEUP}, {180, SB_PAGEDOWN}};
  for (const PartCase& c : cases) {
    Log().clear();
    // Sets each click apart in time from the one before.
    vxclock::Advance(1000 * 1000);
    ClickAt(bar, {8, c.y});
    const LPARAM self = static_cast<LPARAM>(bar);
    EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{host_, WM_VSCROLL, c.code, 0, self},
                                              {host_, WM_VSCROLL, SB_ENDSCROLL, 0, self}}))
        << "y " << c.y;
  }
}

TEST_F(ScrollBarClassTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
  const HWND bar = Bar();
  // Thumb: 168 * 10 / 100 = 16 high at the top of the track.
  Log().clear();
  // The thumb can travel 168 - 16 = 152 pixels over 90 positions. Moving from 20 to 96 is 76
  // pixels, so 76 * 90 / 152 = 45; the move to 500 runs past the end and is held at 90.
  vxheadless::PressButton(OnScreen(bar, {8, 20}));
  vxheadless::MoveMouse(OnScreen(bar, {8, 96}));
  vxheadless::MoveMouse(OnScreen(bar, {8, 500}));
  vxheadless::ReleaseButton(OnScreen(bar, {8, 500}));
  vxheadless::PumpMessages();
  const LPARAM self = static_cast<LPARAM>(bar);
  EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{host_, WM_VSCROLL, SB_THUMBTRACK, 45, self},
                                            {host_, WM_VSCROLL, SB_THUMBTRACK, 90, self},
                                            {host_, WM_VSCROLL, SB_THUMBPOSITION, 90, self},
                                            {host_, WM_VSCROLL, SB_ENDSCROLL, 0, self}}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "the parent moves the bar";
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(ScrollBarClassTest, ThePositionStaysInsideTheRangeLessThePage) {
  const HWND bar = Bar();
  // The call returns the position before it, 0, and cuts 500 down to 90.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, FALSE), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
  EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 90);
  // The page of 10 stays, so the highest position becomes 20 - 10 + 1 = 11 and the old 90 is
  // pulled down to it.
  SetScrollRange(bar, SB_CTL, 10, 20, FALSE);
  int min = 0, max = 0;
  GetScrollRange(bar, SB_CTL, &min, &max);
  EXPECT_EQ(min, 10);
  EXPECT_EQ(max, 20);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nPos, 11);
  EXPECT_FALSE(GetScrollInfo(0x7FFFFF, SB_CTL, &info));
}

TEST_F(ScrollBarClassTest, KeysOnAFocusedBarTellTheirCodes) {
  const HWND bar = Bar();
  SetFocus(bar);
  Log().clear();
  Press(VK_NEXT);
  const LPARAM self = static_cast<LPARAM>(bar);
  EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{host_, WM_VSCROLL, SB_PAGEDOWN, 0, self},
                                            {host_, WM_VSCROLL, SB_ENDSCROLL, 0, self}}));
}

TEST_F(ScrollBarClassTest, AWindowsOwnBarsComeAndGoWithItsRange) {
  const HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 100, 100}, host_);
  RECT client;
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 100);
  SetScrollRange(child, SB_VERT, 0, 50, TRUE);
  EXPECT_TRUE(GetWindowLongW(child, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  // A range with equal ends leaves nothing to scroll, so the bar goes and its style bit with it.
  SetScrollRange(child, SB_VERT, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLongW(child, GWL_STYLE) & WS_VSCROLL);
  // Shown by request, whatever its range; the client area loses the bar's height.
  ShowScrollBar(child, SB_HORZ, TRUE);
  GetClientRect(child, &client);
  EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(ScrollBarClassTest, AClickOnAWindowsOwnBarTellsTheWindowItself) {
  const HWND child = Make(WS_CHILD | WS_VISIBLE | WS_HSCROLL, {0, 0, 100, 100}, host_);
  SetScrollRange(child, SB_HORZ, 0, 10, TRUE);
  Log().clear();
  ClickAt(child, {95, 92});  // the right arrow, below the client area
  EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{child, WM_HSCROLL, SB_LINERIGHT, 0, 0},
                                            {child, WM_HSCROLL, SB_ENDSCROLL, 0, 0}}));
  // Painting must be done before the pixels are read. The child sits at the host's origin, so row
  // 92 is the same in both.
  UpdateWindow(host_);
  const Surface* s = vxheadless::WindowPixels(host_);
  EXPECT_EQ(s->Row(92)[2], SurfaceColor(GetSysColor(COLOR_3DLIGHT))) << "the left arrow's raised edge";
}

}  // namespace
