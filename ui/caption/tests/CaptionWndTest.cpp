// The caption bar: where its buttons go, what they and a double click do,
// and dragging the form.
#include "ui/caption/CaptionWnd.h"

#include <initializer_list>

#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/RectCompare.h"

namespace {

// Each test gets a fresh form of 300 by 200 with a bar 30 high, shown before the test body runs.
class CaptionWndTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form->SetBounds(100, 100, 300, 200);
    caption = new TCaptionWnd(form.get());
    caption->SetParent(form.get());
    caption->SetHeight(30);
    ShowForm();
  }
  static RECT BoundsOf(const TControl* control) { return control->BoundsRect(); }
  TCaptionWnd* caption = nullptr;
};

TEST_F(CaptionWndTest, ButtonsLineUpFromTheRight) {
  // The positions are worked out again here by hand: each button lies h - 4 to the left of the one
  // before, and the sizes are h - 6, or h - 5 for the system box.
  const int w = caption->ClientWidth(), h = caption->ClientHeight(), s = h - 6;
  const RECT close{w - h + 4, 3, w - h + 4 + s, 3 + s};
  const RECT max{w - 2 * h + 8, 3, w - 2 * h + 8 + s, 3 + s};
  const RECT min{w - 3 * h + 12, 3, w - 3 * h + 12 + s, 3 + s};
  EXPECT_EQ(BoundsOf(caption->Button(cpClose)), close);
  EXPECT_EQ(BoundsOf(caption->Button(cpMaximize)), max);
  EXPECT_EQ(BoundsOf(caption->Button(cpMinimize)), min);
  const RECT box{3, 3, 3 + h - 5, 3 + h - 5};
  EXPECT_EQ(BoundsOf(caption->Button(cpSysBox)), box);
  EXPECT_EQ(caption->Button(cpClose)->Hint(), "Close");
}

TEST_F(CaptionWndTest, OnlyACloseButtonSitsAtTheRight) {
  // The window already exists, so the buttons are remade at once and the absent ones read as null.
  caption->SetSysButtons(TCaptionButtons{cpClose});
  const int w = caption->ClientWidth(), h = caption->ClientHeight();
  EXPECT_EQ(caption->Button(cpClose)->Left(), w - h + 4);
  EXPECT_EQ(caption->Button(cpMaximize), nullptr);
  EXPECT_EQ(caption->Button(cpSysBox), nullptr);
}

TEST_F(CaptionWndTest, DoubleClickTogglesTheFormsState) {
  const auto doubleClick = [this] {
    // Worked out on every call, because the bar moves on the screen when the form changes state.
    const POINT point = caption->ClientToScreen({40, 10});
    vxheadless::MoveMouse(point);
    vxheadless::Click(point);
    vxheadless::Click(point);
    Pump();
    // Lets the double-click time run out, so that the next pair of clicks is not joined to this
    // one.
    vxheadless::AdvanceTime(1000);
  };
  doubleClick();
  EXPECT_EQ(form->WindowState(), wsMaximized);
  doubleClick();
  EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST_F(CaptionWndTest, MaximiseButtonTogglesAndCloseClosesTheForm) {
  ClickAt(caption->Button(cpMaximize), {5, 5});
  EXPECT_EQ(form->WindowState(), wsMaximized);
  // Button is asked again for each click, and the same button now restores the form.
  ClickAt(caption->Button(cpMaximize), {5, 5});
  EXPECT_EQ(form->WindowState(), wsNormal);
  bool closed = false;
  form->OnClose = [&closed](TPersistent*, TCloseAction&) { closed = true; };
  ClickAt(caption->Button(cpClose), {5, 5});
  EXPECT_TRUE(closed);
}

// A press and the moves after it may reach the program at once (a busy
// program, a fast pointer): the form follows every move, the first included.
TEST_F(CaptionWndTest, DraggingMovesTheFormUnlessMaximised) {
  // Presses at a point on the bar, moves by each step in turn and releases. With pumpEach off, the
  // press and all moves wait in the queue together, so the device pointer is already at the end
  // when the press is handled.
  const auto drag = [&](std::initializer_list<POINT> moves, bool pumpEach) {
    const POINT start = caption->ClientToScreen({60, 10});
    vxheadless::MoveMouse(start);
    Pump();
    vxheadless::PressButton(start);
    if (pumpEach) Pump();
    POINT at = start;
    for (const POINT move : moves) {
      at = {at.x + move.x, at.y + move.y};
      vxheadless::MoveMouse(at);
      if (pumpEach) Pump();
    }
    vxheadless::ReleaseButton(at);
    Pump();
    vxheadless::AdvanceTime(1000);
  };
  // Single and repeated moves, pumped and queued, and one to the left. The steps add up: 50, 30
  // twice must shift the form by 100, 60, and the last case by -50, 10.
  const struct {
    std::initializer_list<POINT> moves;
    bool pumpEach;
  } cases[] = {
      {{{30, 20}}, true},
      {{{100, 60}}, false},
      {{{50, 30}, {50, 30}}, false},
      {{{-40, 15}, {-10, -5}}, true},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, since the form stays where the previous drag left it.
    const RECT before = form->BoundsRect();
    drag(c.moves, c.pumpEach);
    POINT moved{};
    for (const POINT move : c.moves) moved = {moved.x + move.x, moved.y + move.y};
    EXPECT_EQ(form->Left(), before.left + moved.x) << c.moves.size() << " moves, pumped " << c.pumpEach;
    EXPECT_EQ(form->Top(), before.top + moved.y) << c.moves.size() << " moves, pumped " << c.pumpEach;
  }
  // A maximised form ignores the drag, so its bounds must stay exactly the same.
  form->SetWindowState(wsMaximized);
  Pump();
  const RECT maximised = form->BoundsRect();
  drag({{30, 20}}, true);
  EXPECT_EQ(form->BoundsRect(), maximised);
}

// Gives each menu line as its caption and whether it is enabled, in menu order.
std::vector<std::pair<std::u16string, bool>> MenuLines(TStripMenuObj& menu) {
  std::vector<std::pair<std::u16string, bool>> lines;
  for (int i = 0; i < menu.Items()->Count(); ++i)
    lines.emplace_back(menu.Items()->Items(i)->Caption, menu.Items()->Items(i)->Enabled);
  return lines;
}

TEST_F(CaptionWndTest, SystemMenuFollowsTheFormsState) {
  // A global switch, turned off so that the menu is open after one Pump and set back at the end
  // for the tests that follow.
  MenuAnimation = false;
  const POINT point = caption->ClientToScreen({60, 10});
  vxheadless::MoveMouse(point);
  // A right click anywhere on the bar opens the menu, as long as there is a system box.
  vxheadless::Click(point, vxwin::MouseButton::kRight);
  Pump();
  TStripMenuObj& menu = *caption->SysMenu();
  ASSERT_TRUE(menu.IsOpen());
  using Lines = std::vector<std::pair<std::u16string, bool>>;
  // The form is in its normal state, so only Restore is disabled. The separator counts as enabled
  // because its command is 0 and the state checks leave it alone.
  EXPECT_EQ(
      MenuLines(menu),
      (Lines{{u"Restore", false}, {u"Maximize", true}, {u"Minimize", true}, {u"-", true}, {u"Close", true}}));
  // The first menu must be closed before the form changes state and the menu is opened again.
  menu.Window()->Perform(CN_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  form->SetWindowState(wsMaximized);
  Pump();
  caption->PopupSysMenu(10, 10);
  EXPECT_EQ(MenuLines(menu)[0].second, true);
  EXPECT_EQ(MenuLines(menu)[1].second, false);
  bool closed = false;
  form->OnClose = [&closed](TPersistent*, TCloseAction&) { closed = true; };
  // End goes to the last line, Close, and Return runs it, which reaches the form as a system
  // command.
  menu.Window()->Perform(CN_KEYDOWN, VK_END, 0);
  menu.Window()->Perform(CN_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_TRUE(closed);
  MenuAnimation = true;
}

TEST_F(CaptionWndTest, WithoutMaximiseOrSystemBoxTheMenuShrinks) {
  caption->SetSysButtons(TCaptionButtons{cpClose, cpMinimize, cpSysBox});
  // The menu is filled when the bar's window is created, so the window must be made again for the
  // new set to show in it.
  form->RecreateWnd();
  Pump();
  std::vector<std::u16string> captions;
  for (const auto& line : MenuLines(*caption->SysMenu())) captions.push_back(line.first);
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Restore", u"Minimize", u"-", u"Close"}));
  // Without a system box the right click opens nothing, even though the menu object still has its
  // items.
  caption->SetSysButtons(TCaptionButtons{cpClose});
  const POINT point = caption->ClientToScreen({60, 10});
  vxheadless::Click(point, vxwin::MouseButton::kRight);
  Pump();
  EXPECT_FALSE(caption->SysMenu()->IsOpen());
}

}  // namespace
