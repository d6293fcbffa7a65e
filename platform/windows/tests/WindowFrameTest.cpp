// A captioned, sizable window handled by the mouse as the default procedure
// does it: moved by its caption, sized by its frame, minimised, maximised and
// closed by its caption buttons, and its caption following its text.
#include <algorithm>

#include "testsupport/platform/RectCompare.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

constexpr DWORD kFramed = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
// The window at {100,100}-{500,400}: frame 4, caption 19, buttons 16 x 14 at y 6..20.
constexpr RECT kPlace{100, 100, 500, 400};

class WindowFrameTest : public WindowTest {
 protected:
  void TearDown() override {
    // A test may change the display; the positions expected elsewhere rest on 800 by 600.
    vxheadless::SetDisplay(SIZE{800, 600});
    WindowTest::TearDown();
  }

  static RECT Placed(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }

  // Takes screen points and makes two moves, one halfway and one to the end, so a drag gives two
  // rounds of moving messages.
  static void Drag(POINT from, POINT to) {
    vxheadless::PressButton(from);
    vxheadless::MoveMouse(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    vxheadless::MoveMouse(to);
    vxheadless::ReleaseButton(to);
    vxheadless::PumpMessages();
  }

  // The messages of these kinds in order, repeats in a row once, up to the
  // first of the last kind (the pointer's news after it aside).
  static std::vector<UINT> MessagesAmong(std::initializer_list<UINT> kinds) {
    std::vector<UINT> out;
    for (const LoggedMessage& m : Log()) {
      if (std::find(kinds.begin(), kinds.end(), m.message) == kinds.end()) continue;
      if (out.empty() || out.back() != m.message) out.push_back(m.message);
      // Tested after the push, so the closing message is still part of the result.
      if (m.message == *(kinds.end() - 1)) break;
    }
    return out;
  }
};

TEST_F(WindowFrameTest, HitTestingFindsCaptionButtonsFrameAndCorners) {
  const HWND w = Make(kFramed, kPlace);
  struct Case {
    POINT at;
    LRESULT hit;
  };
  // At {101, 110} the point is level with the caption but within the 4-pixel frame and past the
  // corner, so the frame wins and it counts as the left edge.
  for (const Case& c :
       {Case{{300, 110}, HTCAPTION}, Case{{485, 110}, HTCLOSE}, Case{{467, 110}, HTMAXBUTTON},
        Case{{451, 110}, HTMINBUTTON}, Case{{101, 250}, HTLEFT}, Case{{498, 250}, HTRIGHT},
        Case{{300, 101}, HTTOP}, Case{{300, 398}, HTBOTTOM}, Case{{101, 101}, HTTOPLEFT},
        Case{{498, 398}, HTBOTTOMRIGHT}, Case{{101, 110}, HTLEFT}, Case{{300, 250}, HTCLIENT}}) {
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.hit) << c.at.x << "," << c.at.y;
  }
  // Without WS_SYSMENU the place where a close button would be is plain caption.
  const HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 300, 200});
  EXPECT_EQ(SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(290, 110)), HTCAPTION)
      << "no system menu, no buttons";
}

TEST_F(WindowFrameTest, TheCaptionMovesTheWindowWithThePointer) {
  const HWND w = Make(kFramed, kPlace);
  Log().clear();
  // The pointer goes 60 right and 40 down, and both corners of the window follow by the same
  // amount. Passing through {330, 130} explains the two pairs of WM_MOVING and WM_MOVE.
  Drag({300, 110}, {360, 150});
  EXPECT_EQ(Placed(w), (RECT{160, 140, 560, 440}));
  EXPECT_EQ(MessagesAmong({WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING,
                           WM_MOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING,
                               WM_MOVE, WM_MOVING, WM_MOVE, WM_EXITSIZEMOVE}));
  const auto command = std::find_if(Log().begin(), Log().end(),
                                    [](const LoggedMessage& m) { return m.message == WM_SYSCOMMAND; });
  // The low four bits of the command carry the hit-test code, so comparing with SC_MOVE alone
  // would fail.
  EXPECT_EQ(command->wParam, SC_MOVE | HTCAPTION);
  // A release away from the last move: the window goes to where it came.
  vxheadless::PressButton({300, 150});
  vxheadless::MoveMouse({310, 150});
  // The last move was only 10 to the right, but the release is 30 right and 20 down of the press,
  // and that is what counts: left 160 becomes 190 and top 140 becomes 160.
  vxheadless::ReleaseButton({330, 170});
  vxheadless::PumpMessages();
  EXPECT_EQ(Placed(w), (RECT{190, 160, 590, 460}));
}

TEST_F(WindowFrameTest, TheFrameSizesTheWindowWithinItsLimits) {
  struct Case {
    POINT from;
    POINT to;
    RECT expected;
  };
  // The dragged edge moves by the pointer's distance while the opposite one stays: 498 to 598
  // takes the right edge from 500 to 600. In the last case the smallest size, 112 by 27, stops the
  // corner at 500 - 112 = 388 and 400 - 27 = 373.
  for (const Case& c :
       {Case{{498, 250}, {598, 250}, {100, 100, 600, 400}}, Case{{101, 250}, {51, 250}, {50, 100, 500, 400}},
        Case{{300, 101}, {300, 151}, {100, 150, 500, 400}},
        Case{{498, 398}, {448, 448}, {100, 100, 450, 450}},
        Case{{101, 101}, {480, 390}, {388, 373, 500, 400}}}) {
    const HWND w = Make(kFramed, kPlace);
    Log().clear();
    Drag(c.from, c.to);
    EXPECT_EQ(Placed(w), c.expected) << c.from.x << "," << c.from.y;
    EXPECT_EQ(MessagesAmong({WM_NCHITTEST, WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_SIZE}),
              (std::vector<UINT>{WM_NCHITTEST, WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_SIZE}));
    // Each case starts with a fresh window at kPlace, and the old one must not linger beside it.
    DestroyWindow(w);
  }
}

TEST_F(WindowFrameTest, TheWindowsOwnLimitsHoldWhileSizing) {
  const HWND w = Make(kFramed, kPlace);
  Handler() = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_GETMINMAXINFO) return std::nullopt;
    // Only the largest tracking size is changed, the other limits stay as they came. The drag asks
    // for 602 by 452, so the window stops at 450 by 350.
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = {450, 350};
    return 0;
  };
  Drag({498, 398}, {700, 550});
  EXPECT_EQ(Placed(w), (RECT{100, 100, 550, 450}));
}

TEST_F(WindowFrameTest, CaptionButtonsMinimiseMaximiseRestoreAndClose) {
  const HWND w = Make(kFramed, kPlace);
  const auto click = [](POINT at) {
    vxheadless::Click(at);
    vxheadless::PumpMessages();
  };
  click({467, 110});
  EXPECT_TRUE(IsZoomed(w));
  EXPECT_EQ(Placed(w), (RECT{-4, -4, 804, 604})) << "the work area, the frame beyond it";
  // The press at y 10 does hit the caption, which now starts at y 0 because the frame lies outside
  // the screen.
  Drag({300, 10}, {350, 60});
  EXPECT_EQ(Placed(w), (RECT{-4, -4, 804, 604})) << "a maximised window stays put";
  // The maximise button has moved with the right edge, now at 804, and a click on it restores the
  // window.
  click({767, 6});
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ(Placed(w), kPlace);
  click({451, 110});
  EXPECT_TRUE(IsIconic(w));
  ShowWindow(w, SW_RESTORE);
  // Pressed on the close button but released in the client area.
  Drag({485, 110}, {300, 250});
  EXPECT_TRUE(IsWindow(w)) << "released off the button: nothing";
  Log().clear();
  click({485, 110});
  EXPECT_FALSE(IsWindow(w));
  // The click closes the window by way of the system command and WM_CLOSE, so a program can step
  // in before it is destroyed.
  EXPECT_EQ(MessagesAmong({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(WindowFrameTest, MaximisedWindowsCoverTheWorkArea) {
  // The work area ends at 994, above the screen's 1024, so the expected bottom is 994 + 4 = 998.
  vxheadless::SetDisplay(SIZE{1280, 1024}, RECT{0, 0, 1280, 994});
  const HWND w = Make(kFramed, kPlace);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_EQ(Placed(w), (RECT{-4, -4, 1284, 998}));
}

class RecordingBackEnd final : public vxwin::BackEnd {
 public:
  // Keeps the handle only, so the test can ask later whether a window was reported.
  void WindowChanged(HWND hwnd) override { changed.push_back(hwnd); }
  std::vector<HWND> changed;
};

TEST_F(WindowFrameTest, TheCaptionAndTheDesktopFollowTheText) {
  const HWND w = Make(kFramed, kPlace);
  // A copy, not a pointer, since the pixels before and after are to be compared.
  const Surface before = *vxheadless::WindowPixels(w);
  RecordingBackEnd backEnd;
  vxwin::SetBackEnd(&backEnd);
  SetWindowTextW(w, u"Phiếu học tập");
  // The recording back end is a local and must be taken out before it goes; Install then sets the
  // headless one up again.
  vxwin::SetBackEnd(nullptr);
  vxheadless::Install();
  // How often the window is reported is left open, only that it happens.
  EXPECT_NE(std::count(backEnd.changed.begin(), backEnd.changed.end(), w), 0);
  EXPECT_NE(vxheadless::WindowPixels(w)->pixels, before.pixels) << "the caption was drawn again";
}

}  // namespace
