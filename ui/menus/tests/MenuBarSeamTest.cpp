// A strip menu dropped down from a menu bar: the bar's items, Left and
// Right handed back to the bar, the pointer moving onto the bar, and the
// bar's shortcuts.
#include "ui/menus/PullDownMenu.h"

#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/menus/StripMenuObj.h"

namespace {

// Stands in for a menu bar and records what the open menu hands back to it.
class TestBar final : public TMenuBarLink {
 public:
  explicit TestBar(TWinControl& bar) : bar_(bar) {}
  TWinControl& Bar() override { return bar_; }
  void SetMenuOpen(bool open) override { menuOpen = open; }
  void MenuKey(WORD key) override { keys.push_back(key); }
  // Starts true, so a false value later proves that the menu called SetMenuOpen(false).
  bool menuOpen = true;
  std::vector<WORD> keys;

 private:
  TWinControl& bar_;
};

class MenuBarSeamTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // A global switch, which is why TearDown turns it back on for other tests.
    MenuAnimation = false;
    panel = Place<TWinControl>(form.get(), 0, 0, 300, 24);
    for (int i = 0; i < 2; ++i) {
      // The items cover x from 10 to 59 and from 70 to 119 on the panel.
      items[i] = Place<TPullDownItem>(panel, 10 + 60 * i, 2, 50, 20);
      menus[i] = new TStripMenuObj(form.get());
      // The first menu gets Ctrl+N with command 10, the second Ctrl+O with command 11.
      menus[i]->Items()->Add(u"&New", WORD(10 + i))->Shortcut = TShortCut(scCtrl | ('N' + i));
      items[i]->SetMenu(menus[i]);
    }
    ShowForm();
    bar = std::make_unique<TestBar>(*panel);
    menus[0]->Opener = bar.get();
    menus[0]->OnCommand = [this](TPersistent*, int command) { commands.push_back(command); };
    // A copy of the same handler, so both menus report into commands.
    menus[1]->OnCommand = menus[0]->OnCommand;
  }
  void TearDown() override {
    MenuAnimation = true;
    KitTest::TearDown();
  }
  void OpenFirst() {
    // Popup is called directly here, so the item is put down by hand; the Left and Right test
    // expects it to come up again.
    SetPullDownItemDown(*items[0], true);
    menus[0]->Popup(10, 60);
    Pump();
  }
  TWinControl* panel = nullptr;
  TPullDownItem* items[2] = {};
  TStripMenuObj* menus[2] = {};
  std::unique_ptr<TestBar> bar;
  std::vector<int> commands;
};

TEST_F(MenuBarSeamTest, LeftAndRightGoBackToTheBar) {
  OpenFirst();
  menus[0]->Window()->Perform(CN_KEYDOWN, VK_RIGHT, 0);
  Pump();
  EXPECT_FALSE(menus[0]->IsOpen());
  EXPECT_EQ(bar->keys, std::vector<WORD>{VK_RIGHT});
  EXPECT_FALSE(bar->menuOpen);
  EXPECT_FALSE(items[0]->Pressed());
}

TEST_F(MenuBarSeamTest, PointerOnAnotherBarItemClosesTheMenu) {
  OpenFirst();
  // x = 15 lies on the first item, which is already down and so does not count; x = 75 lies on the
  // second.
  EXPECT_FALSE(PullDownItemAt(*panel, {15, 5}));
  EXPECT_TRUE(PullDownItemAt(*panel, {75, 5}));
  vxheadless::MoveMouse(panel->ClientToScreen({75, 5}));
  Pump();
  EXPECT_FALSE(menus[0]->IsOpen());
  EXPECT_TRUE(commands.empty());
}

TEST_F(MenuBarSeamTest, ShortcutsRunThroughTheItemsMenus) {
  // The messages carry only the letter, so Ctrl has to be held in the simulated keyboard state.
  vxheadless::KeyDown(VK_CONTROL);
  Pump();
  EXPECT_TRUE(DispatchMenuShortCut(*panel, TMessage{WM_KEYDOWN, 'O', 0, 0}));
  EXPECT_FALSE(DispatchMenuShortCut(*panel, TMessage{WM_KEYDOWN, 'X', 0, 0}));
  // Disabling the bar item is enough to switch off its menu's shortcut, although the menu's own
  // item stays enabled. The single 11 expected below comes from the first call.
  items[1]->SetEnabled(false);
  EXPECT_FALSE(DispatchMenuShortCut(*panel, TMessage{WM_KEYDOWN, 'O', 0, 0}));
  vxheadless::KeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(commands, std::vector<int>{11});
}

}  // namespace
