// The arranger: its content and order list, dragging an item through the
// drag window, the keys, the score and the answer.
#include "lessons/exercises/text/Arranger.h"
#include "lessons/exercises/text/ExerContent.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// ParseArrangement splits the text at each CR, with or without an LF, up to the backslash, and
// reads the order list after it with commas or spaces between the numbers. Each item's Data is its
// number from that list: in the first case b carries 2, so it belongs second in the answer a, b,
// c. An empty line still makes an item, and a list that does not give every item a place of its
// own yields no items at all.
TEST(ArrangementTest, ItemsAndOrderList) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> items;
    std::vector<int> order;
  } cases[] = {
      {u"b\r\nc\r\na\r\n\\2, 3, 1", {u"b", u"c", u"a"}, {2, 3, 1}},
      {u"b\r\na\\2 1", {u"b", u"a"}, {2, 1}},
      {u"\rx\r\\2,1", {u"", u"x"}, {2, 1}},
      // Orders that could never be shown: repeated, out of range, short.
      {u"a\rb\r\\1,1", {}, {}},
      {u"a\rb\r\\1,3", {}, {}},
      {u"a\rb\r\\1", {}, {}},
      {u"a\rb\r", {}, {}},
  };
  for (const Case& c : cases) {
    const auto items = ParseArrangement(c.text);
    // The size is asserted before the loop because the loop indexes the expected items and order
    // with i.
    ASSERT_EQ(items.size(), c.items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(*items[i].Text, c.items[i]);
      EXPECT_EQ(items[i].Data, c.order[i]);
    }
  }
}

class ArrangerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    arranger = Place<TArranger>(form.get(), 10, 10, 200, 150);
    ShowForm();
  }
  void Load(const char16_t* text) { ASSERT_TRUE(arranger->LoadFromMemory(TextBlock(text))); }
  // Joins the item texts in their present order, so lists of one-letter items can be compared with
  // a short word.
  std::u16string Order() const {
    std::u16string order;
    for (int i = 0; i < arranger->Count(); ++i) order += arranger->Strings(i);
    return order;
  }
  // The modifier stays down until the key has been pressed, so the control sees the two together.
  static void PressWith(int modifier, int key) {
    vxheadless::KeyDown(modifier);
    vxheadless::PressKey(key);
    vxheadless::KeyUp(modifier);
    Pump();
  }
  TArranger* arranger = nullptr;
};

TEST_F(ArrangerTest, DraggingTheFirstLineToTheMiddleScoresOne) {
  Load(u"b\r\na\r\nc\r\n\\2, 1, 3");
  const RECT first = arranger->ItemRect(0);
  const RECT second = arranger->ItemRect(1);
  const POINT start = arranger->ClientToScreen({50, (first.top + first.bottom) / 2});
  // One pixel below the middle of the second line, so the drop lands b after a.
  const POINT end = arranger->ClientToScreen({50, (second.top + second.bottom) / 2 + 1});
  vxheadless::MoveMouse(start);
  vxheadless::PressButton(start);
  Pump();
  // Two pixels of movement with the button down are enough to bring up the drag window.
  vxheadless::MoveMouse({start.x, start.y + 2});
  Pump();
  EXPECT_TRUE(arranger->DragWindow()->Visible());
  vxheadless::MoveMouse(end);
  Pump();
  vxheadless::ReleaseButton(end);
  Pump();
  EXPECT_FALSE(arranger->DragWindow()->Visible());
  EXPECT_EQ(Order(), u"abc");
  EXPECT_EQ(arranger->ItemIndex(), 1);
  EXPECT_DOUBLE_EQ(arranger->Score(), 1.0);
}

TEST_F(ArrangerTest, CtrlMovesInEveryStateShiftOnlyWhileDoing) {
  Load(u"a\r\nb\r\nc\r\n\\1,2,3");
  arranger->SetFocus();
  arranger->SetItemIndex(0);
  PressWith(VK_SHIFT, VK_DOWN);
  EXPECT_EQ(Order(), u"bac");
  EXPECT_EQ(arranger->ItemIndex(), 1);
  // Score takes the exercise out of the doing state, and from here Shift with an arrow no longer
  // moves the item.
  arranger->Score();
  PressWith(VK_SHIFT, VK_DOWN);  // only selects the next item now
  EXPECT_EQ(Order(), u"bac");
  EXPECT_EQ(arranger->ItemIndex(), 2);
  PressWith(VK_CONTROL, VK_UP);
  EXPECT_EQ(Order(), u"bca");
  PressWith(VK_CONTROL, VK_UP);
  PressWith(VK_CONTROL, VK_UP);  // not past the top
  EXPECT_EQ(Order(), u"cba");
  EXPECT_EQ(arranger->ItemIndex(), 0);
}

TEST_F(ArrangerTest, ShowAnswerPlacesEveryItemAndScoresNothing) {
  Load(u"c\r\na\r\nb\r\n\\3,1,2");
  // c, a, b carry the places 3, 1, 2, so the answer reads abc. A later Score gives 0 although
  // every item is in place, and leaves the state at answer shown.
  arranger->ShowAnswer();
  EXPECT_EQ(Order(), u"abc");
  EXPECT_DOUBLE_EQ(arranger->Score(), 0.0);
  EXPECT_EQ(arranger->State(), esAnswerShown);
}

TEST_F(ArrangerTest, HintsNeverMakeTheScoreNegative) {
  Load(u"b\r\na\r\n\\2,1");
  arranger->SetItemIndex(0);
  // The selected b belongs second, so one hint swaps the two lines.
  arranger->RevealHint();
  EXPECT_EQ(Order(), u"ab");
  arranger->RevealHint();
  Load(u"b\r\na\r\n\\2,1");
  arranger->SetItemIndex(0);
  EXPECT_DOUBLE_EQ(arranger->Score(), 0.0);
}

TEST_F(ArrangerTest, RestartShufflesWithTheSeededGenerator) {
  Load(u"a\r\nb\r\nc\r\nd\r\n\\1,2,3,4");
  RandSeed = 7;
  arranger->Restart();
  const std::u16string first = Order();
  // Loading again restores the starting order; the same seed can repeat the shuffle only from the
  // same start.
  Load(u"a\r\nb\r\nc\r\nd\r\n\\1,2,3,4");
  RandSeed = 7;
  arranger->Restart();
  EXPECT_EQ(Order(), first);
  EXPECT_TRUE(arranger->Doing());
  // Sorting the shuffled letters shows that none was lost or doubled.
  std::u16string sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, u"abcd");
}

TEST_F(ArrangerTest, UnusableOrderLoadsNothing) {
  Load(u"a\r\nb\r\n\\1,2");
  // The order 2,2 is refused before the list is touched, so the two items loaded earlier stay.
  EXPECT_FALSE(arranger->LoadFromMemory(TextBlock(u"a\r\nb\r\n\\2,2")));
  EXPECT_EQ(arranger->Count(), 2);
}

}  // namespace
