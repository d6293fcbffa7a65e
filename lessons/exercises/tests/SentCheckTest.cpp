// The sentence check: its content lines, the mark cycles, hints and the
// scroll messages of the shared scroll bar.
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/SentCheck.h"
#include "platform/base/GlobalMemory.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Checks how sentence lines and memory blocks are read, then works a placed sentence check by
// mouse, keys, hints and scroll messages. Each line gives a mark and a sentence, and the item
// keeps the correct mark apart from the one the user sets. Clicks and the space key move the
// user's mark through its cycle, and Score compares the two and locks the items until Restart. The
// status number decides whether the cycle passes through the unmarked state again.
TEST(SentenceLinesTest, EachLineGivesAnItem) {
  // A mark other than 1 or 2 is stored as 0, and a line too short for a sentence gives an empty
  // one. A break at the end of the text therefore adds an empty item, while an empty text gives
  // none.
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> sentences;
    std::vector<BYTE> marks;
  } cases[] = {
      {u"2 Tom is tall.\r\n1 He is old.", {u"Tom is tall.", u"He is old."}, {2, 1}},
      {u"0 One\r", {u"One", u""}, {0, 0}},
      {u"x Odd mark\r7", {u"Odd mark", u""}, {0, 0}},
      {u"", {}, {}},
  };
  for (const Case& c : cases) {
    const auto items = ParseSentences(c.text);
    ASSERT_EQ(items.size(), c.sentences.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].Text, c.sentences[i]);
      EXPECT_EQ(items[i].CorrectMark, c.marks[i]);
    }
  }
}

TEST(SentenceLinesTest, BlockWithoutNulIsReadToItsEnd) {
  // Six bytes hold exactly three UTF-16 units and leave no room for a nul, so the end has to come
  // from the block's size.
  const HGLOBAL block = GlobalAlloc(GHND, 6);
  auto* chars = static_cast<char16_t*>(GlobalLock(block));
  chars[0] = u'2';
  chars[1] = u' ';
  chars[2] = u'A';
  GlobalUnlock(block);
  EXPECT_EQ(BlockText(block), u"2 A");
  GlobalFree(block);
  EXPECT_EQ(BlockText(0), u"");
}

class SentCheckTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    check = Place<TSentCheck>(form.get(), 0, 0, 200, 100);
    ShowForm();
  }
  void Load(const char16_t* text) { ASSERT_TRUE(check->LoadFromMemory(TextBlock(text))); }
  void ClickBox(int index) {
    const RECT rect = check->Items()[std::size_t(index)].Rect;
    // The box stands 8 pixels right of the sentence and level with its bottom. With a box of 24, a
    // right edge of 100 and a bottom of 40, the click goes to 120, 28 before scrolling is taken
    // off.
    ClickAt(check,
            {rect.right + 8 + check->BoxSize() / 2, rect.bottom - check->BoxSize() / 2 - check->Origin()});
  }
  TSentCheck* check = nullptr;
};

TEST_F(SentCheckTest, MarksCycleByStatusNumber) {
  Load(u"2 One\r1 Two");
  const std::vector<BYTE> withNone = {1, 2, 0, 1};
  const std::vector<BYTE> withoutNone = {1, 2, 1, 2};
  for (int status : {3, 2}) {
    // Restart brings the mark back to 0, where both cycles begin. With status number 2 the mark
    // goes 1, 2, 1, 2 and does not return to 0.
    check->Restart();
    check->SetStatusNumber(status);
    for (BYTE expected : status == 3 ? withNone : withoutNone) {
      ClickBox(0);
      EXPECT_EQ(check->Items()[0].Mark, expected) << "status " << status;
    }
  }
}

TEST_F(SentCheckTest, StatusNumberSetterLimits) {
  // Zero becomes 2, not the nearest allowed value 1, while numbers above 3 are cut to 3.
  for (auto [given, stored] : {std::pair{0, 2}, {1, 1}, {2, 2}, {3, 3}, {9, 3}}) {
    check->SetStatusNumber(given);
    EXPECT_EQ(check->StatusNumber(), stored);
  }
}

TEST_F(SentCheckTest, SpaceAndArrowsWorkOnTheCurrentItem) {
  Load(u"2 One\r1 Two\r2 Three");
  check->SetFocus();
  Press(VK_END);
  EXPECT_EQ(check->ItemIndex(), 2);
  Press(VK_UP);
  Press(VK_SPACE);
  EXPECT_EQ(check->Items()[1].Mark, 1);
  Press(VK_HOME);
  EXPECT_EQ(check->ItemIndex(), 0);
}

TEST_F(SentCheckTest, PictureSetsBoxSize) {
  TBitmap none;
  none.SetSize(24, 20);
  check->SetImages(&none, nullptr, nullptr, nullptr);
  // The box takes the picture's width of 24, not its height of 20.
  EXPECT_EQ(check->BoxSize(), 24);
}

TEST_F(SentCheckTest, TwoHintsCostTwoRightAnswers) {
  Load(u"2 A\r1 B\r2 C\r1 D");
  for (int i : {0, 1}) {
    check->SetItemIndex(i);
    check->RevealHint();
  }
  check->SetItemIndex(2);
  check->RevealHint();  // over the limit: nothing
  EXPECT_EQ(check->Items()[2].Mark, 0);
  check->ShowAnswer();
  // ShowAnswer sets four right marks, and the two hints are taken off: (4 - 2) / 4.
  EXPECT_DOUBLE_EQ(check->Score(), 2.0 / 4.0);
}

TEST_F(SentCheckTest, HintsNeverMakeTheScoreNegative) {
  Load(u"2 A\r1 B");
  for (int i : {0, 1}) {
    check->SetItemIndex(i);
    check->RevealHint();
  }
  check->Restart();
  EXPECT_DOUBLE_EQ(check->Score(), 0.0);
}

TEST_F(SentCheckTest, CheckedAndShownRefuseMarks) {
  Load(u"2 A");
  check->Score();
  EXPECT_FALSE(check->CanCheck());
  ClickBox(0);
  EXPECT_EQ(check->Items()[0].Mark, 0);
  check->Restart();
  check->SetStatusNumber(2);
  // With status number 2 an unmarked item counts as unanswered, so checking has to wait for the
  // click.
  EXPECT_FALSE(check->CanCheck());
  ClickBox(0);
  EXPECT_TRUE(check->CanCheck());
}

TEST_F(SentCheckTest, ThumbCodesFourAndFiveScrollAlike) {
  Load(u"2 A\r1 B\r2 C\r1 D\r2 E\r1 F");
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 200, 0, 16, 100);
  check->SetScrollbar(bar);
  EXPECT_TRUE(bar->Visible());
  // The range is the content height less the 100 visible pixels, so the last item ends at the
  // lower edge.
  EXPECT_EQ(bar->MaxRange(), check->Items().back().Rect.bottom - 100);
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    check->ScrollTo(0);
    // Bar positions count from 1 and Origin from 0: position 21 is Origin 20, and the top is
    // position 1.
    SendMessageW(check->Handle(), WM_VSCROLL, code, 21);
    EXPECT_EQ(check->Origin(), 20) << code;
  }
  SendMessageW(check->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(check->Origin(), bar->MaxRange());
  SendMessageW(check->Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(check->Origin(), 0);
  EXPECT_EQ(bar->Position(), 1);
}

}  // namespace
