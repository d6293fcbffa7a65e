// The list box with an external scroll bar: the bar appears as the items
// outgrow the client area, the list gives it room once, and the bar
// follows the list's top item.
#include "controls/lists/AdvListBox.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Joins a list to an external bar and records the width before any item is added, so the tests can
// see the list shrink and grow again.
class ListBoxesTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // With items 16 high, a client height of 100 shows six whole items, as 6 * 16 = 96.
    list = Place<TAdvListBox>(form.get(), 10, 10, 120, 104);  // client height 100
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(16);
    bar = Place<TAdvScrollbar>(form.get(), 200, 10, 14, 100);
    ShowForm();
    list->SetScrollbar(bar);
    Pump();
    // Taken after the bar is attached, because attaching widens the list by the bar's 14 pixels.
    emptyWidth = list->Width();
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) list->Items()->Add("item " + std::to_string(i));
    Pump();
  }
  TAdvListBox* list = nullptr;
  TAdvScrollbar* bar = nullptr;
  int emptyWidth = 0;
};

TEST_F(ListBoxesTest, BarAppearsOnlyWhenItemsOverflow) {
  EXPECT_EQ(list->VisibleItemCount(), 6);
  EXPECT_EQ(emptyWidth, 120 + 14);
  // Six items just fit, so the bar stays hidden and the width unchanged. The next four cause the
  // overflow.
  Fill(6);
  EXPECT_FALSE(bar->Visible());
  EXPECT_FALSE(bar->Enabled());
  EXPECT_EQ(list->Width(), emptyWidth);
  Fill(4);
  EXPECT_TRUE(bar->Visible());
  EXPECT_TRUE(bar->Enabled());
  // Ten items with six in view leave 10 - 6 + 1 = 5 possible top items.
  EXPECT_EQ(bar->MaxRange(), 5);
  EXPECT_EQ(list->Width(), emptyWidth - 14);
  EXPECT_EQ(bar->Style(), ssVertical);
  EXPECT_TRUE(bar->ListMode());
  list->Clear();
  Pump();
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(list->Width(), emptyWidth);
}

TEST_F(ListBoxesTest, BarSitsAtTheClientsRightEdge) {
  Fill(10);
  const POINT clientTopRight = list->ClientToScreen({list->ClientWidth(), 0});
  const POINT barTopLeft = bar->ClientToScreen({0, 0});
  EXPECT_EQ(barTopLeft.x, clientTopRight.x);
  EXPECT_EQ(barTopLeft.y, clientTopRight.y);
  EXPECT_EQ(bar->Height(), list->ClientHeight());
}

TEST_F(ListBoxesTest, WheelMovesOneItemAndTheBarFollows) {
  Fill(10);
  // The wheel delta travels in the high word. The cast keeps -120 as its 16-bit pattern.
  list->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)));
  EXPECT_EQ(list->TopIndex(), 1);
  // Bar positions start at 1 and item indices at 0, so the position is the top index plus one.
  EXPECT_EQ(bar->Position(), 2);
  list->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
  EXPECT_EQ(list->TopIndex(), 0);
  EXPECT_EQ(bar->Position(), 1);
}

TEST_F(ListBoxesTest, SelectingAnItemOutOfViewMovesTheBar) {
  Fill(10);
  list->SetItemIndex(9);
  EXPECT_EQ(bar->Position(), list->TopIndex() + 1);
  EXPECT_GT(bar->Position(), 1);
}

TEST_F(ListBoxesTest, BarDragScrollsTheList) {
  Fill(10);
  // End takes the bar to its last position, 5, which is top index 4.
  bar->Perform(WM_KEYDOWN, VK_END);
  Pump();
  EXPECT_EQ(list->TopIndex(), 4);
}

TEST_F(ListBoxesTest, ColumnsScrollSidewaysUnderTheList) {
  bar->SetBounds(10, 120, 120, 14);
  list->SetColumns(3);
  list->SetBounds(10, 10, 120, 66);  // client height 48 once the bar took its room
  Pump();
  Fill(20);
  EXPECT_EQ(bar->Style(), ssHorizontal);
  // Three items fit in a column (48 / 16), so 20 items need seven columns. With three in view, 7 -
  // 3 + 1 = 5 positions remain.
  EXPECT_EQ(bar->MaxRange(), 5);
  // The bar starts where the client area ends, over the list's lower border of 2 pixels.
  EXPECT_EQ(bar->Top(), list->Top() + list->Height() - 2);
}

TEST_F(ListBoxesTest, VariableHeightsCountWholeItemsFromTheEnd) {
  list->SetStyle(lbOwnerDrawVariable);
  list->OnMeasureItem = [](TPersistent*, int index, int& height) { height = index == 2 ? 45 : 30; };
  Fill(3);
  // 45 + 30 = 75, then 30 more passes 100: the third item from the end is partly visible.
  EXPECT_EQ(list->VisibleItemCount(), 2);
}

TEST_F(ListBoxesTest, RemovedBarIsForgotten) {
  delete bar;
  EXPECT_EQ(list->Scrollbar(), nullptr);
  // Filling past the overflow makes the list update its layout without a bar, which would fail on
  // a pointer left behind.
  Fill(10);
}

}  // namespace
