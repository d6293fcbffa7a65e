// The menu bar: its items made from captions, menus opened by click, by
// moving along the bar with a menu open, by Left and Right and by Alt with
// an accelerator, and an item's picture placed by its layout.
#include "ui/menus/PullDownMenu.h"

#include "platform/vcl/controls/pictures/Image.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/menus/StripMenuObj.h"

namespace {

// Builds a bar of four items, each with its own one-item menu, and drives it through simulated
// mouse and key input.
class PullDownMenuTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MenuAnimation = false;
    bar = new TPullDownMenu(form.get());
    bar->SetParent(form.get());
    bar->SetItems({u"&File", u"Tuy chon", u"Huong dan", u"&Edit"});
    for (int i = 0; i < bar->ItemCount(); ++i) {
      menus[i] = new TStripMenuObj(form.get());
      menus[i]->Items()->Add(u"Item", WORD(10 + i));
      bar->Item(i)->SetMenu(menus[i]);
    }
    ShowForm();
  }
  void TearDown() override {
    MenuAnimation = true;
    KitTest::TearDown();
  }
  POINT Inside(int index) const { return {bar->Item(index)->Left() + 6, 6}; }
  // Gives the index of the open menu, or -1 when none is open, and fails the test if a second one
  // is open too.
  int OpenMenu() const {
    int open = -1;
    for (int i = 0; i < bar->ItemCount(); ++i) {
      if (!menus[i]->IsOpen()) continue;
      EXPECT_EQ(open, -1) << "two menus open";
      open = i;
    }
    return open;
  }
  void ClickItem(int index) { ClickAt(bar, Inside(index)); }

  TPullDownMenu* bar = nullptr;
  TStripMenuObj* menus[4] = {};
};

TEST_F(PullDownMenuTest, ItemsAreNamedAfterTheLettersOfTheirCaptions) {
  const char* names[] = {"pdiFile", "pdiTuychon", "pdiHuongdan", "pdiEdit"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->Item(i)->Name(), names[i]);
  // Letters outside plain ASCII are dropped together with the space, so ù and ọ vanish and Tychn
  // remains.
  EXPECT_EQ(PullDownItemName(u"Tùy chọn"), "pdiTychn");
  // Each item follows the one before, as wide as its text (ampersands
  // left out) and 16 more.
  EXPECT_EQ(bar->Item(0)->Left(), 5);
  // The four letters of File take 5 pixels each: 20 + 16 = 36, so the next item starts at 5 + 36 =
  // 41.
  EXPECT_EQ(bar->Item(0)->Width(), 4 * 5 + 16);
  EXPECT_EQ(bar->Item(1)->Left(), 5 + 4 * 5 + 16);
  EXPECT_EQ(bar->Item(1)->Height(), bar->ClientHeight() - 4);
}

TEST_F(PullDownMenuTest, AClickOpensTheItemsMenuBelowIt) {
  ClickItem(1);
  EXPECT_EQ(OpenMenu(), 1);
  EXPECT_TRUE(bar->MenuOpen());
  EXPECT_TRUE(bar->Item(1)->Pressed());
  // The item's bottom left corner in screen coordinates, where the menu window's top left corner
  // must stand.
  const POINT below = bar->Item(1)->ClientToScreen({0, bar->Item(1)->Height()});
  EXPECT_EQ(menus[1]->Window()->Left(), below.x);
  EXPECT_EQ(menus[1]->Window()->Top(), below.y);
}

TEST_F(PullDownMenuTest, MovingAlongTheBarWithAMenuOpenSwitchesMenus) {
  ClickItem(0);
  ASSERT_EQ(OpenMenu(), 0);
  MoveTo(bar, Inside(1));
  MoveTo(bar, {Inside(1).x + 2, 7});
  EXPECT_EQ(OpenMenu(), 1);
  EXPECT_TRUE(bar->Item(1)->Pressed());
  EXPECT_FALSE(bar->Item(0)->Pressed());
}

TEST_F(PullDownMenuTest, LeftAndRightGoRoundTheEnabledItems) {
  // Only items 1 and 3 stay enabled. Right from 3 wraps past 0 to 1, and Right from 1 skips 2 to
  // reach 3; Left takes the same two stops the other way round.
  bar->Item(0)->SetEnabled(false);
  bar->Item(2)->SetEnabled(false);
  struct Step {
    int key;
    int opens;
  };
  ClickItem(3);
  ASSERT_EQ(OpenMenu(), 3);
  for (const Step step : {Step{VK_RIGHT, 1}, Step{VK_RIGHT, 3}, Step{VK_LEFT, 1}, Step{VK_LEFT, 3}}) {
    Press(step.key);
    EXPECT_EQ(OpenMenu(), step.opens) << step.key;
    EXPECT_EQ(bar->ActiveItem(), bar->Item(step.opens));
  }
}

TEST_F(PullDownMenuTest, AltWithAnAcceleratorOpensItsMenu) {
  // Bit 29 of the key data says that Alt is held. E matches the marked letter of the last caption,
  // item 3, and a Result of 1 reports the key as taken.
  TMessage message{CM_DIALOGCHAR, 'E', LPARAM(1) << 29, 0};
  bar->Dispatch(message);
  EXPECT_EQ(message.Result, 1);
  EXPECT_EQ(OpenMenu(), 3);
  // F is marked in the first caption, but without the Alt bit the bar leaves the key alone.
  TMessage plain{CM_DIALOGCHAR, 'F', 0, 0};
  bar->Dispatch(plain);
  EXPECT_EQ(plain.Result, 0);
}

TEST_F(PullDownMenuTest, TheImageStandsWhereTheLayoutPutsIt) {
  auto* image = new TImage(form.get());
  TBitmap picture;
  picture.SetSize(10, 10);
  // TColor keeps red in its lowest byte, so this red reads back from the screen as 0xFF0000.
  picture.Canvas()->Brush()->SetColor(TColor(0x0000FF));
  picture.Canvas()->FillRect({0, 0, 10, 10});
  image->Picture()->SetBitmap(&picture);
  // Makes the bar tall enough to show the item of 40 pixels placed below.
  bar->SetHeight(60);
  TPullDownItem& item = *bar->Item(1);
  item.SetBounds(item.Left(), 2, 80, 40);
  item.SetImage(image);
  // The picture's top-left corner in an item of 80 x 40.
  const struct {
    TPicButtonLayout layout;
    POINT corner;
  } cases[] = {{blLeft, {4, 15}}, {blWrapLeft, {4, 15}}, {blRight, {66, 15}}, {blWrapRight, {66, 15}},
               {blTop, {35, 4}},  {blTwoPic, {35, 4}},   {blBottom, {35, 26}}};
  for (const auto& c : cases) {
    item.SetLayout(c.layout);
    Pump();
    const int x = item.Left() + c.corner.x, y = item.Top() + c.corner.y;
    EXPECT_EQ(ShownAt(x, y), 0xFF0000u) << c.layout;
    // The picture's last pixel. Together with the pixels just left of and above the corner, which
    // must not be red, it pins the exact position.
    EXPECT_EQ(ShownAt(x + 9, y + 9), 0xFF0000u) << c.layout;
    EXPECT_NE(ShownAt(x - 1, y), 0xFF0000u) << c.layout;
    EXPECT_NE(ShownAt(x, y - 1), 0xFF0000u) << c.layout;
  }
  // The item does not own the image and must drop its pointer when the image is deleted first.
  delete image;
  EXPECT_EQ(item.Image(), nullptr);
}

TEST_F(PullDownMenuTest, GradientAboveEightIsStoredAsEight) {
  // The starting value is 3, so the 8 below comes from capping the 12.
  EXPECT_EQ(bar->Gradient(), 3);
  bar->SetGradient(12);
  EXPECT_EQ(bar->Gradient(), 8);
}

}  // namespace
