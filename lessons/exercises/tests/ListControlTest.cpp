// The owner-drawn list: loading lines, hit testing, selection with keys
// and scrolling into view.
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/ListControl.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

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
  ASSERT_TRUE(list->LoadFromMemory(TextBlock(u"one\r\n\r\ntwo\rthree")));
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(std::u16string(list->Strings(2)), u"three");
  EXPECT_EQ(list->Strings(3), nullptr);
  EXPECT_EQ(list->ItemData(-1), 0);
  EXPECT_DOUBLE_EQ(list->Score(), 0.0);
}

TEST_F(ListControlTest, SharedPixelRowBelongsToTheUpperItem) {
  list->Add(u"a");
  list->Add(u"b");
  const RECT first = list->ItemRect(0);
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
  EXPECT_EQ(list->ItemRect(6).bottom, 60);
  Press(VK_DOWN);  // stops at the end
  EXPECT_EQ(list->ItemIndex(), 6);
  Press(VK_HOME);
  EXPECT_EQ(list->Origin(), 0);
  EXPECT_EQ(changes, 2);
}

TEST_F(ListControlTest, ThumbCodesFourAndFiveScrollAlike) {
  for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e", u"f", u"g"}) list->Add(text);
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 200, 0, 16, 60);
  list->SetScrollbar(bar);
  list->UpdateScrollbar();
  EXPECT_EQ(bar->MaxRange(), list->TotalHeight() - 60);
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    SendMessageW(list->Handle(), WM_VSCROLL, SB_TOP, 0);
    SendMessageW(list->Handle(), WM_VSCROLL, code, 11);
    EXPECT_EQ(list->Origin(), 10) << code;
  }
  SendMessageW(list->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(list->Origin(), list->TotalHeight() - 60);
}

}  // namespace
