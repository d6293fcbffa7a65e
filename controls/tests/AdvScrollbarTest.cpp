// The scroll bar driving a real target window with injected clicks, drags,
// keys and timer ticks.
#include "controls/std/AdvScrollbar.h"

#include <functional>
#include <string>

#include "controls/tests/Gallery.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Feeds mouse, keyboard and timer input to scroll bars and checks the messages their target
// records, the bar's position and the pixels shown. Positions run from 1 to MaxRange. Outside list
// mode the target gets the scroll code in the low word of wParam and the position in lParam. The
// gallery's vertical bar drives view; its horizontal bar has no target.
class ScrollbarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    g = std::make_unique<Gallery>();
    g->form->Show();
    Pump();
    bar = g->vertical;
    view = g->view;
  }
  // The gallery's windows have to go while the base fixture's set-up still stands, so it is
  // released before the base TearDown.
  void TearDown() override {
    g.reset();
    KitTest::TearDown();
  }
  std::vector<WORD> Codes() const {
    std::vector<WORD> codes;
    for (const auto& r : view->received) codes.push_back(LOWORD(r.wParam));
    return codes;
  }
  // Moves to the first point before pressing there, then visits every point, the first one again
  // included, and lets go at the last. The list must not be empty, as its first point is read at
  // once.
  static void Drag(TControl* control, std::initializer_list<POINT> points) {
    auto it = points.begin();
    vxheadless::MoveMouse(control->ClientToScreen(*it));
    vxheadless::PressButton(control->ClientToScreen(*it));
    Pump();
    for (; it != points.end(); ++it) MoveTo(control, *it);
    vxheadless::ReleaseButton(control->ClientToScreen(*(points.end() - 1)));
    Pump();
  }
  // A list-mode bar of range 10 beside the gallery scrolling target, its
  // thumb dragged to position 5: a thumb of 85 over a track length of 13,
  // grabbed 8 below its top and moved down 7.
  void DragListBarTo5(TWinControl* target) {
    auto listBar = Place<TAdvScrollbar>(g->form, 60, 170, 12, 120);
    listBar->SetMaxRange(10);
    listBar->SetListMode(true);
    listBar->SetRelativeControl(target);
    Pump();
    // The 7 pixels moved give 7 * 10 / 13, a little over 5, hence position 5.
    Drag(listBar, {{6, 20}, {6, 21}, {6, 27}});
  }
  std::unique_ptr<Gallery> g;
  TAdvScrollbar* bar = nullptr;
  ScrolledView* view = nullptr;
};

TEST_F(ScrollbarTest, ButtonsPagesDragAndKeysSendTheirCodes) {
  // Length 120, buttons of 12, MaxRange 20: a thumb of 75, a track length of 23.
  ASSERT_EQ(bar->ThumbBoxSize(), 75);
  // A button steps by 1, so the bar goes from 1 to 2 here and back to 1 with the next click.
  ClickAt(bar, {6, 114});
  EXPECT_EQ(view->received.back().lParam, 2);
  EXPECT_EQ(bar->Position(), 2);
  ClickAt(bar, {6, 5});
  EXPECT_EQ(bar->Position(), 1);
  // A page steps by 8: 1 + 8 = 9 here, and 9 - 8 = 1 for the click at 14, which is above the thumb
  // by then.
  ClickAt(bar, {6, 100});
  EXPECT_EQ(view->received.back().lParam, 9);
  ClickAt(bar, {6, 14});
  EXPECT_EQ(view->received.back().lParam, 1);
  // The thumb at 12: dragged down to the bottom, then past the ends.
  Drag(bar, {{6, 20}, {6, 21}, {6, 30}, {6, 116}, {6, 2}});
  // The drag ends with code 5 and the position of the release point.
  EXPECT_EQ(LOWORD(view->received.back().wParam), WORD(SB_THUMBTRACK));
  // The release at 2 is over the upper button, above the track, so the position is held at 1.
  EXPECT_EQ(view->received.back().lParam, 1);
  // Keys reach the bar once a click may give it the focus. The click at 40 is on the thumb, which
  // starts at 12 and is 75 long, so it does not page.
  bar->SetIsCanFocus(true);
  ClickAt(bar, {6, 40});
  Press(VK_END);
  EXPECT_EQ(view->received.back().lParam, 20);
  Press(VK_HOME);
  EXPECT_EQ(view->received.back().lParam, 1);
  for (const auto& r : view->received) EXPECT_EQ(r.msg, UINT(WM_VSCROLL));
  const std::vector<WORD> codes = Codes();
  for (WORD code : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK, SB_TOP, SB_BOTTOM})
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
  // A drag reports SB_THUMBTRACK up to its end, so a target that waits for SB_THUMBPOSITION would
  // never scroll.
  EXPECT_EQ(std::find(codes.begin(), codes.end(), WORD(SB_THUMBPOSITION)), codes.end());
}

TEST_F(ScrollbarTest, TargetAnswersThroughItsMessages) {
  // The two messages are WM_USER + 1 and WM_USER + 2; the new value travels in lParam.
  EXPECT_EQ(ASB_SETMAXRANGE, 1025u);
  EXPECT_EQ(ASB_SETPOSITION, 1026u);
  SendMessageW(bar->Handle(), ASB_SETMAXRANGE, 0, 50);
  SendMessageW(bar->Handle(), ASB_SETPOSITION, 0, 7);
  EXPECT_EQ(bar->MaxRange(), 50);
  EXPECT_EQ(bar->Position(), 7);
  // A position set by message is not reported back. Otherwise a target that answers a scroll code
  // with ASB_SETPOSITION would be told to scroll again.
  EXPECT_TRUE(view->received.empty());
  // A position past the range is cut to its end, and a range of 0 disables the bar.
  SendMessageW(bar->Handle(), ASB_SETPOSITION, 0, 90);
  EXPECT_EQ(bar->Position(), 50);
  SendMessageW(bar->Handle(), ASB_SETMAXRANGE, 0, 0);
  EXPECT_FALSE(bar->Enabled());
}

TEST_F(ScrollbarTest, ThumbLengthFollowsTheRange) {
  struct Case {
    int maxRange;
    int thumb;
  } cases[] = {{1, 94}, {20, 75}, {82, 13}, {83, 12}, {500, 12}};
  // Each step of range takes one pixel from the thumb: 95 - 1 = 94, 95 - 20 = 75, 95 - 82 = 13.
  // From 83 on it stays at 12, so that it can still be grabbed.
  for (const Case& c : cases) {
    bar->SetMaxRange(c.maxRange);
    EXPECT_EQ(bar->ThumbBoxSize(), c.thumb) << c.maxRange;
  }
}

TEST_F(ScrollbarTest, AutoRepeatWaitsFiveTicksAndStopsOnRelease) {
  const POINT button = bar->ClientToScreen({6, 114});
  vxheadless::MoveMouse(button);
  vxheadless::PressButton(button);
  Pump();
  // The press itself scrolls once at once; the wait concerns the repeats.
  ASSERT_EQ(view->received.size(), 1u);
  // The platform runs a 5 ms timer at its 10 ms minimum: one tick per step.
  for (int tick = 0; tick < 5; ++tick) vxheadless::AdvanceTime(10);
  EXPECT_EQ(view->received.size(), 1u);
  // The sixth tick is the first one that repeats.
  vxheadless::AdvanceTime(10);
  EXPECT_EQ(view->received.size(), 2u);
  vxheadless::ReleaseButton(button);
  Pump();
  // The repeat timer is gone, not left idle.
  EXPECT_FALSE(KillTimer(bar->Handle(), 1));
}

TEST_F(ScrollbarTest, ListModeSendsTheListBoxFormat) {
  auto list = Place<ScrolledView>(g->form, 0, 260, 40, 30);
  DragListBarTo5(list);
  ASSERT_FALSE(list->received.empty());
  // Position 5 goes out as 4, because list rows count from 0. It sits in the high word of wParam,
  // and lParam is 0.
  EXPECT_EQ(list->received.back().wParam, WPARAM(DWORD(MAKELONG(SB_THUMBTRACK, 4))));
  EXPECT_EQ(list->received.back().lParam, 0);
}

TEST_F(ScrollbarTest, ThumbPlacesAndNoThumbWithoutARange) {
  std::vector<RECT> thumbs;
  bar->OnDrawThumb = [&](TPersistent*, const RECT& rect, TThumbBoxStyle) { thumbs.push_back(rect); };
  // Clears the record before repainting, so the result holds the thumbs of this one paint and is
  // empty when none was drawn.
  auto drawn = [&]() {
    thumbs.clear();
    bar->Repaint();
    Pump();
    return thumbs;
  };
  bar->SetMaxRange(1);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(thumbs[0].top, 12);
  bar->SetMaxRange(20);
  bar->SetPosition(0);
  const RECT atZero = drawn().at(0);
  // Positions 0 and 1 both put the thumb at the start of the track.
  bar->SetPosition(1);
  EXPECT_EQ(drawn().at(0).top, atZero.top);
  bar->SetPosition(20);
  // At the end of the range the thumb stops one pixel short of the lower button: 120 - 12 - 1 =
  // 107.
  EXPECT_EQ(drawn().at(0).bottom, 120 - 12 - 1);
  bar->SetMaxRange(0);
  EXPECT_FALSE(bar->Enabled());
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ScrollbarTest, ArrowsAreWhiteOnDarkBacksUpToLuminance128) {
  TAdvScrollbar* flat = g->horizontal;
  auto arrowPixel = [&](TColor back) {
    flat->SetBackColor(back);
    flat->Repaint();
    Pump();
    const Surface* pixels = vxheadless::WindowPixels(g->form->Handle());
    const POINT at = flat->ClientToScreen({7, 5});
    // A screen point is used as an index into the form's pixels, which holds as long as those
    // pixels begin at the screen's origin. The mask drops the top byte.
    return pixels->pixels[std::size_t(at.y * pixels->width + at.x)] & 0xFFFFFF;
  };
  // Grey 0x80 is luminance 128 and still gets a white arrow; 0x81 is 129 and gets a black one.
  // Greys read the same in either byte order.
  EXPECT_EQ(arrowPixel(0x808080), 0xFFFFFFu);
  EXPECT_EQ(arrowPixel(0x818181), 0x000000u);
}

TEST_F(ScrollbarTest, ChangedFiresOnlyForPositionsInsideTheRange) {
  std::vector<int> changed;
  bar->OnChanged = [&](TPersistent*, int position) { changed.push_back(position); };
  SendMessageW(bar->Handle(), ASB_SETPOSITION, 0, 19);
  // The message told the bar alone, so the view's own position is brought into step by hand.
  view->position = 19;
  // The thumb ends at 105; the page area after it is 106 and 107.
  ClickAt(bar, {6, 107});
  ASSERT_FALSE(view->received.empty());
  // 19 + 8 = 27 is past the range of 20. The target still gets it, but OnChanged stays silent.
  EXPECT_EQ(view->received.back().lParam, 27);
  EXPECT_TRUE(changed.empty());
  ClickAt(bar, {6, 5});
  // The page click left the bar at its end, 20, so one line up gives 19, which is inside the range
  // and is announced.
  EXPECT_EQ(changed, std::vector<int>{19});
}

TEST_F(ScrollbarTest, ListModeDragScrollsAListBox) {
  auto list = Place<TListBox>(g->form, 0, 240, 60, 40);
  // Twenty rows in a list 40 high leave enough below the window for row 4 to become the top one.
  for (int i = 0; i < 20; ++i) list->Items()->Add("item " + std::to_string(i));
  DragListBarTo5(list);
  EXPECT_EQ(list->TopIndex(), 4);
}

TEST_F(ScrollbarTest, WithoutATargetTheThumbMovesOnClicksAndKeysOnly) {
  std::vector<int> changed;
  g->horizontal->OnChanged = [&](TPersistent*, int position) { changed.push_back(position); };
  ClickAt(g->horizontal, {114, 6});
  EXPECT_EQ(g->horizontal->Position(), 2);
  EXPECT_TRUE(changed.empty());
  const POINT button = g->horizontal->ClientToScreen({114, 6});
  vxheadless::PressButton(button);
  Pump();
  // Five ticks of waiting and two that repeat.
  for (int tick = 0; tick < 7; ++tick) vxheadless::AdvanceTime(10);
  vxheadless::ReleaseButton(button);
  Pump();
  // The press moved the thumb from 2 to 3. Each repeat then announces 3 + 1 = 4 without moving it,
  // hence two fours and a position of 3.
  EXPECT_EQ(g->horizontal->Position(), 3);
  EXPECT_EQ(changed, (std::vector<int>{4, 4}));
}

// A flat bar's thumb stands out from the track before the pointer comes,
// lights while the pointer is on the bar, and goes back however the pointer
// leaves: to another window, off every window, or after a press.
TEST_F(ScrollbarTest, FlatThumbLightsOnlyWhileThePointerIsOnTheBar) {
  auto flat = Place<TAdvScrollbar>(g->form, 100, 20, 12, 120);
  flat->SetMaxRange(10);
  Pump();
  // Reads the pixel at (6, 40) in the bar. With a range of 10 the thumb is 85 long and can move
  // only about ten pixels down from 12, so that pixel is on it at every position.
  const auto thumb = [&] {
    const Surface* pixels = vxheadless::WindowPixels(g->form->Handle());
    const COLORREF c = pixels->pixels[std::size_t((20 + 40) * pixels->width + 100 + 6)] & 0xFFFFFF;
    // The surface keeps red in its high byte and a COLORREF keeps it in the low one, so red and
    // blue change places.
    return RGB(GetBValue(c), GetGValue(c), GetRValue(c));
  };
  const COLORREF plain = ColorToRGB(flat->ShadColor());
  const COLORREF lit = ColorToRGB(flat->GradientColor2());
  // If the thumb's two colours or the track's were alike, the steps below would prove nothing.
  ASSERT_NE(plain, ColorToRGB(flat->BackColor()));
  ASSERT_NE(plain, lit);
  struct Step {
    const char* name;
    std::function<void()> act;
    COLORREF shown;
  };
  // The steps build on each other: each starts where the one before left the pointer, so their
  // order matters.
  const Step steps[] = {
      {"before", [] {}, plain},
      {"over the bar",
       [&] {
         MoveTo(flat, {6, 40});
       },
       lit},
      {"to another window",
       [&] {
         MoveTo(bar, {6, 60});
       },
       plain},
      {"back",
       [&] {
         MoveTo(flat, {6, 40});
       },
       lit},
      {"off every window",
       [] {
         // No window receives the pointer here, so the leave message is queued by hand.
         vxwin::QueueMouseLeave();
         Pump();
       },
       plain},
      {"pressed on the page area and let go",
       [&] {
         MoveTo(flat, {6, 100});
         vxheadless::Click(flat->ClientToScreen({6, 100}));
         Pump();
       },
       lit},
      {"to the form",
       [&] {
         MoveTo(flat, {60, 40});
       },
       plain},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(thumb(), step.shown) << step.name;
  }
  // A bar that kept the capture after the click would go on receiving the mouse wherever the
  // pointer went.
  EXPECT_NE(GetCapture(), flat->Handle());
}

}  // namespace
