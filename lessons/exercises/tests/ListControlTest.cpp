// The owner-drawn list: loading lines, hit testing, selection with keys
// and scrolling into view.
#include <functional>
#include <utility>

#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/ListControl.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// The list is 60 pixels high, the number that the scrolling tests below measure against.
class ListControlTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    list = Place<TUAdvListControl>(form.get(), 0, 0, 200, 60);
    ShowForm();
  }
  TUAdvListControl* list = nullptr;
};

TEST_F(ListControlTest, LoadsNonEmptyLines) {
  // Both CR LF and a lone CR end a line, and the empty line between "one" and "two" makes no item,
  // so "three" lands at index 2.
  ASSERT_TRUE(list->LoadFromMemory(TextBlock(u"one\r\n\r\ntwo\rthree")));
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(std::u16string(list->Strings(2)), u"three");
  // An index outside the list is answered rather than refused: null for the text one past the end,
  // 0 for the data at -1.
  EXPECT_EQ(list->Strings(3), nullptr);
  EXPECT_EQ(list->ItemData(-1), 0);
  EXPECT_DOUBLE_EQ(list->Score(), 0.0);
}

TEST_F(ListControlTest, SharedPixelRowBelongsToTheUpperItem) {
  list->Add(u"a");
  list->Add(u"b");
  const RECT first = list->ItemRect(0);
  // Neighbouring rows overlap by one pixel, since the second starts on the pixel where the first
  // ends. Hit testing gives that shared pixel to the upper row.
  EXPECT_EQ(list->ItemRect(1).top, first.bottom);
  EXPECT_EQ(list->ItemAt(first.bottom), 0);
  EXPECT_EQ(list->ItemAt(first.bottom + 1), 1);
  EXPECT_EQ(list->ItemAt(list->TotalHeight() + 1), -1);
}

TEST_F(ListControlTest, EndSelectsTheLastItemAtTheBottomEdge) {
  for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}) list->Add(text);
  ASSERT_GT(list->TotalHeight(), 60);
  int changes = 0;
  list->OnChanged = [&](TPersistent*) { ++changes; };
  list->SetFocus();
  Press(VK_END);
  EXPECT_EQ(list->ItemIndex(), 6);
  // End scrolls only as far as needed, which leaves the last row flush with the bottom of the 60
  // pixel list.
  EXPECT_EQ(list->ItemRect(6).bottom, 60);
  Press(VK_DOWN);  // stops at the end
  EXPECT_EQ(list->ItemIndex(), 6);
  Press(VK_HOME);
  EXPECT_EQ(list->Origin(), 0);
  // End and Home each raise one change. The Down key pressed at the last item moves nothing and so
  // must raise none.
  EXPECT_EQ(changes, 2);
}

TEST_F(ListControlTest, ThumbCodesFourAndFiveScrollAlike) {
  for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}) list->Add(text);
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 200, 0, 16, 60);
  list->SetScrollbar(bar);
  list->UpdateScrollbar();
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    // Going back to the top before each code keeps the second pass from succeeding on the origin
    // left by the first.
    SendMessageW(list->Handle(), WM_VSCROLL, SB_TOP, 0);
    // The position travels in the last parameter, not in the high word beside the code. It counts
    // from one, so 11 gives origin 10.
    SendMessageW(list->Handle(), WM_VSCROLL, code, 11);
    EXPECT_EQ(list->Origin(), 10) << code;
  }
  SendMessageW(list->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(bar->MaxRange(), list->Origin());
}

// Scrolled to its end by any means, the list shows whole items from its top
// down to the last one.
TEST_F(ListControlTest, AtItsEndTheListShowsWholeItems) {
  for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}) list->Add(text);
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 200, 0, 16, 60);
  list->SetScrollbar(bar);
  list->UpdateScrollbar();
  // If the hidden height were a multiple of the row step, plain scrolling to the end would already
  // stop on a row boundary and the test would prove nothing. The first row's bottom equals the
  // step because its top is 0.
  ASSERT_NE((list->TotalHeight() - 60) % list->ItemRect(0).bottom, 0)
      << "the test needs a row cut at the top";
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"the bar's bottom", [&] { SendMessageW(list->Handle(), WM_VSCROLL, SB_BOTTOM, 0); }},
      {"the bar's thumb at its end",
       [&] { SendMessageW(list->Handle(), WM_VSCROLL, SB_THUMBPOSITION, bar->MaxRange() + 1); }},
      {"pages down",
       [&] {
         for (int i = 0; i < 4; ++i) SendMessageW(list->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
       }},
      {"the wheel",
       [&] {
         // Twenty notches, like the four pages above, are meant to overshoot the end of seven
         // rows, so this also covers scrolling that is stopped by the limit. A negative delta
         // scrolls down.
         for (int i = 0; i < 20; ++i)
           SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
       }},
  };
  for (const auto& [name, scroll] : ends) {
    list->ScrollTo(0);
    scroll();
    const int top = list->ItemAt(1);  // the row at 0 is the upper item's
    ASSERT_GE(top, 0) << name;
    EXPECT_EQ(list->ItemRect(top).top, 0) << name;
    // At most 60, not exactly 60: moving on to a whole row at the top can lift the last row above
    // the bottom edge.
    EXPECT_LE(list->ItemRect(list->Count() - 1).bottom, 60) << name;
    EXPECT_EQ(list->Origin(), bar->MaxRange()) << name;
  }
}

}  // namespace
