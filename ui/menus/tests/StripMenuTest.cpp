// Strip menus: their geometry, keys, clicks, sub-menus, the opening slide
// on virtual time and the edits' context menu.
#include "ui/menus/StripMenuObj.h"

#include "controls/std/Edit256.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/PopUpKinds.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/menus/EditPopupMenu.h"

namespace {

// Drives a strip menu through synthetic keys, mouse moves and clicks, and checks what it shows and
// reports. SetUp builds a top-level list with indexes 0 Open, 1 and 2 separators, 3 Save, 4 Zero
// and 5 More, where More has a sub-menu; the tests refer to items by these indexes. The menu's
// callbacks append to commands and count in closes, so a test opens the menu, sends input and then
// compares these records. The helpers pump messages after each action, so its effects have arrived
// before the next check.
class StripMenuTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Opening with animation moves the virtual clock, so it is off except in the test that
    // measures the slide.
    MenuAnimation = false;
    ShowForm();
    menu = new TStripMenuObj(form.get());
    menu->OnCommand = [this](TPersistent*, int command) { commands.push_back(command); };
    menu->OnClose = [this](TPersistent* sender) {
      ++closes;
      closeSender = sender;
    };
    for (auto [caption, command] :
         {std::pair{u"&Open", 1}, {u"-", 0}, {u"-", 0}, {u"&Save", 2}, {u"Zero", 0}})
      menu->Items()->Add(caption, WORD(command));
    TAdvMenuItem* more = menu->Items()->Add(u"&More", 3);
    more->SubItems().Add(u"&First", 11);
    more->SubItems().Add(u"&Second", 12);
  }
  void TearDown() override {
    // MenuAnimation outlives the fixture, so it is put back for whatever runs next.
    MenuAnimation = true;
    KitTest::TearDown();
  }
  // Returns the window of this opening; after a close, tests open again and use the new pointer.
  TStripMenu* Open(int x = 20, int y = 20) {
    menu->Popup(x, y);
    Pump();
    return menu->Window();
  }
  // Sends the key straight to the given window, so the test chooses whether the parent or the
  // sub-menu receives it. Letters are passed as upper-case virtual key codes.
  static void Key(TStripMenu* window, WORD key) {
    window->Perform(CN_KEYDOWN, key, 0);
    Pump();
  }
  void Hover(TStripMenu* window, int index) {
    const RECT rect = window->ItemRect(index);
    vxheadless::MoveMouse(window->ClientToScreen({rect.left + 5, rect.top + 3}));
    Pump();
  }

  TStripMenuObj* menu = nullptr;
  std::vector<int> commands;
  int closes = 0;
  // Starts as a non-null dummy that is never dereferenced, so a later nullptr proves that OnClose
  // ran and passed null.
  TPersistent* closeSender = reinterpret_cast<TPersistent*>(1);
};

TEST_F(StripMenuTest, HeightCountsItemsAndSeparators) {
  TStripMenu* window = Open();
  ASSERT_NE(window, nullptr);
  // Six items are four normal rows and two separators of 8 pixels, plus 8 for the frame; with
  // 30-pixel rows that is 8 + 120 + 16 = 144.
  EXPECT_EQ(window->Height(), 8 + window->ItemHeight() * 4 + 8 * 2);
  Key(window, VK_ESCAPE);
  menu->SetOwnerDraw(true);
  menu->SetItemHeight(30);
  window = Open();
  EXPECT_EQ(window->ItemHeight(), 30);
  EXPECT_EQ(window->Height(), 8 + 30 * 4 + 8 * 2);
}

TEST_F(StripMenuTest, ArrowKeysWrapAndSkipSeparators) {
  TStripMenu* window = Open();
  Key(window, VK_UP);
  EXPECT_EQ(window->HotIndex(), 5);
  Key(window, VK_DOWN);
  EXPECT_EQ(window->HotIndex(), 0);
  // From 0, Down passes the separators at 1 and 2 and lands on 3.
  Key(window, VK_DOWN);
  EXPECT_EQ(window->HotIndex(), 3);
  Key(window, VK_UP);
  EXPECT_EQ(window->HotIndex(), 0);
  Key(window, VK_END);
  EXPECT_EQ(window->HotIndex(), 5);
}

TEST_F(StripMenuTest, SeparatorAtTheTopCanBecomeHot) {
  menu->Items()->Clear();
  menu->Items()->Add(u"-", 0);
  menu->Items()->Add(u"One", 1);
  TStripMenu* window = Open();
  Key(window, VK_HOME);
  Key(window, VK_DOWN);
  Key(window, VK_UP);
  // Up from item 1 finds only the separator above it and stops there, at 0.
  EXPECT_EQ(window->HotIndex(), 0);
}

TEST_F(StripMenuTest, ReturnAndAcceleratorsFireTheCommandAndClose) {
  TStripMenu* window = Open();
  Key(window, VK_DOWN);
  Key(window, VK_RETURN);
  EXPECT_EQ(commands, std::vector<int>{1});
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(closeSender, nullptr);
  window = Open();
  Key(window, 'S');
  EXPECT_EQ(commands, (std::vector<int>{1, 2}));
}

TEST_F(StripMenuTest, ClicksOnItemsOutsideAndOnCommandZero) {
  TStripMenu* window = Open();
  Hover(window, 3);
  vxheadless::Click(window->ClientToScreen({10, window->ItemRect(3).top + 3}));
  Pump();
  EXPECT_EQ(commands, std::vector<int>{2});
  window = Open();
  Hover(window, 4);
  vxheadless::Click(window->ClientToScreen({10, window->ItemRect(4).top + 3}));
  Pump();
  EXPECT_FALSE(menu->IsOpen());
  window = Open();
  vxheadless::MoveMouse({250, 190});
  Pump();
  vxheadless::Click({250, 190});
  Pump();
  EXPECT_FALSE(menu->IsOpen());
  // Still only the 2 from Save: the item with command 0 and the click outside both closed the menu
  // without firing.
  EXPECT_EQ(commands, std::vector<int>{2});
}

TEST_F(StripMenuTest, EscapeClosesTheChainLeftOnlyTheSubMenu) {
  TStripMenu* window = Open();
  Hover(window, 5);
  TStripMenu* sub = window->SubMenu();
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->Visible());
  Key(sub, VK_LEFT);
  EXPECT_EQ(window->SubMenu(), nullptr);
  EXPECT_TRUE(menu->IsOpen());
  Key(window, VK_END);
  Key(window, VK_RIGHT);
  sub = window->SubMenu();
  ASSERT_NE(sub, nullptr);
  Key(sub, VK_DOWN);
  Key(sub, VK_ESCAPE);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(commands.empty());
  // Closing parent and sub-menu together reports one close, not one per window.
  EXPECT_EQ(closes, 1);
}

TEST_F(StripMenuTest, PopupKeepsInsideTheScreenAndOpensOnce) {
  menu->MenuAlign = maRight;
  TStripMenu* window = Open(5, 5);
  EXPECT_EQ(PopUpKindOf(window->Handle()), PopUpKind::kMenu);
  // Right alignment at x = 5 leaves too little room on the left, so the window is held at 0.
  EXPECT_EQ(window->Left(), 0);
  menu->Popup(100, 100);
  EXPECT_EQ(menu->Window(), window);
  Key(window, VK_ESCAPE);
  menu->MenuAlign = maLeft;
  window = Open(Screen->Width() - 2, Screen->Height() - 2);
  EXPECT_EQ(window->Left() + window->Width(), Screen->Width());
  EXPECT_EQ(window->Top() + window->Height(), Screen->Height());
}

TEST_F(StripMenuTest, OpeningSlideTakesAStepPerPixelOnTheClock) {
  MenuAnimation = true;
  menu->Orientation = moGoDown;
  const std::uint64_t before = vxclock::Now();
  TStripMenu* window = Open();
  // One step per pixel of client height: a 100-pixel menu would advance the clock by 100 steps.
  EXPECT_EQ(vxclock::Now() - before, std::uint64_t(window->ClientHeight()) * MenuStepMicroseconds);
}

TEST_F(StripMenuTest, EditContextMenuListsItsCommandsForTheSelection) {
  TStripMenuObj* editMenu = InstallEditPopupMenu();
  auto edit = Place<TEdit256>(form.get(), 10, 150, 100, 20);
  Pump();
  edit->SetText("abc");
  vxheadless::Click(edit->ClientToScreen({5, 5}), vxwin::MouseButton::kRight);
  Pump();
  ASSERT_TRUE(editMenu->IsOpen());
  std::vector<int> shown;
  for (int i = 0; i < editMenu->Items()->Count(); ++i) shown.push_back(editMenu->Items()->Items(i)->Command);
  EXPECT_EQ(shown, (std::vector<int>{101, 0, 102, 103, 104, 105, 0, 106}));
  EXPECT_EQ(editMenu->Items()->Items(1)->Caption, u"-");
  // Index 5 is command 105, which needs a selection; index 7 is 106, which does not.
  EXPECT_FALSE(editMenu->Items()->Items(5)->Enabled);
  EXPECT_TRUE(editMenu->Items()->Items(7)->Enabled);
  Key(editMenu->Window(), VK_ESCAPE);
  ASSERT_TRUE(edit->Focused());
  edit->SetSelStart(0);
  edit->SetSelLength(2);
  vxheadless::AdvanceTime(1000);  // no double click
  vxheadless::Click(edit->ClientToScreen({5, 5}), vxwin::MouseButton::kRight);
  Pump();
  EXPECT_TRUE(editMenu->Items()->Items(5)->Enabled);
  ASSERT_NE(editMenu->Window(), nullptr);
  Key(editMenu->Window(), 'D');
  // The selection covers "ab", so the D accelerator leaves "c".
  EXPECT_EQ(edit->Text(), "c");
}

}  // namespace
