/*
 * Checks static controls by what clicks on them reach and by the pixels they leave. Clicks are
 * followed through the host's notifications and the message log, drawing by comparing pixels with
 * system colours.
 */
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class StaticClassTest : public ControlTest {};

TEST_F(StaticClassTest, OnlyANotifyingStaticTakesClicks) {
  const HWND notifying = Control(u"Static", SS_NOTIFY, {10, 10, 100, 30}, u"Click me");
  const HWND plain = Control(u"Static", SS_LEFT, {10, 50, 100, 70}, u"Label", 8);
  ClickAt(notifying, {5, 5});
  EXPECT_EQ(Notifications(notifying, STN_CLICKED), 1);
  vxclock::Advance(1000 * 1000);
  // Without SS_NOTIFY the label is transparent to the mouse, so the press goes to the host
  // beneath. The count of one also shows that the first click stayed with its control.
  ClickAt(plain, {5, 5});
  int hostClicks = 0;
  for (const LoggedMessage& m : Log()) hostClicks += m.hwnd == host_ && m.message == WM_LBUTTONDOWN;
  EXPECT_EQ(hostClicks, 1) << "the plain label let the click through";
}

TEST_F(StaticClassTest, TextIsDrawnWhereItsAlignmentPutsIt) {
  const HWND left = Control(u"Static", SS_LEFT, {10, 10, 210, 30}, u"WWW");
  const HWND right = Control(u"Static", SS_RIGHT, {10, 40, 210, 60}, u"WWW", 8);
  // Counts pixels in columns x0 to x1 that differ from the face colour. The labels are 200 wide,
  // so 0 to 40 and 160 to 200 are their two ends.
  const auto inked = [&](HWND label, int x0, int x1) {
    UpdateWindow(host_);
    int count = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < 20; ++y) count += PixelAt(label, {x, y}) != SurfaceColor(GetSysColor(COLOR_3DFACE));
    return count;
  };
  EXPECT_GT(inked(left, 0, 40), 0);
  EXPECT_EQ(inked(left, 160, 200), 0);
  EXPECT_EQ(inked(right, 0, 40), 0);
  EXPECT_GT(inked(right, 160, 200), 0);
  SetWindowTextW(left, u"");
  EXPECT_EQ(inked(left, 0, 40), 0) << "new text repaints";
}

TEST_F(StaticClassTest, RectanglesTakeTheirSystemColour) {
  const HWND black = Control(u"Static", SS_BLACKRECT, {10, 10, 50, 50});
  const HWND gray = Control(u"Static", SS_GRAYFRAME, {60, 10, 100, 50}, u"", 8);
  EXPECT_EQ(PixelAt(black, {20, 20}), SurfaceColor(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(PixelAt(gray, {0, 20}), SurfaceColor(GetSysColor(COLOR_3DSHADOW)));
  // A frame colours its border only, so the inside must differ.
  EXPECT_NE(PixelAt(gray, {20, 20}), SurfaceColor(GetSysColor(COLOR_3DSHADOW)));
}

}  // namespace
