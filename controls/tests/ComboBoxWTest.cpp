// The wide combo box and its drop-down list: sizes, placement on the
// screen, keys in the open list, choosing with the mouse and the edit part.
#include "controls/combo/ComboBoxW.h"

#include <functional>

#include "platform/vcl/controls/buttons/Button.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class ComboBoxWTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Tests count on this place and size: ten pixels in from the form's corner, 120 wide and 18
    // high.
    combo = Place<TComboBoxW>(form.get(), 10, 10, 120, 18);
    combo->OnChange = [this](TPersistent*) { ++changes; };
    ShowForm();
  }
  // Appends "item a", "item b" and so on, starting again at a on each call. The letters run out
  // after 26 items.
  void AddItems(int count) {
    for (int i = 0; i < count; ++i) combo->Items()->Add(u"item " + std::u16string(1, char16_t(u'a' + i)));
  }
  void Open() {
    // Opens the list from code, so tests that use it do not depend on where the button is.
    combo->DropDown();
    Pump();
  }
  TDropList* List() const { return combo->List(); }
  TComboBoxW* combo = nullptr;
  int changes = 0;
};

TEST_F(ComboBoxWTest, ListHeightRoundsToWholeRowsAndFewItemsMakeAShortList) {
  // The edges take 6 pixels and each row 16. Of 125 that leaves 119, room for 7 whole rows, so the
  // height becomes 6 + 7 * 16 = 118. Three items need only 6 + 48 = 54, which shortens the list
  // but not the stored ListHeight.
  combo->SetListHeight(125);
  AddItems(3);
  Open();
  EXPECT_EQ(combo->ListHeight(), 118);
  EXPECT_EQ(List()->Height(), 54);
  EXPECT_FALSE(List()->Scrollbar()->Visible());
  combo->CloseUp();
  combo->Items()->Clear();
  AddItems(20);
  Open();
  EXPECT_EQ(List()->Height(), 118);
  EXPECT_EQ(List()->PageSize(), (List()->ClientHeight() - 6) / 16);
  EXPECT_EQ(List()->PageSize(), 7);
  EXPECT_TRUE(List()->Scrollbar()->Visible());
  // Bar positions count from 1, one for each possible top row. Twenty items with seven showing can
  // start at rows 0 to 13, which makes 14 positions.
  EXPECT_EQ(List()->Scrollbar()->MaxRange(), 20 - 7 + 1);
  EXPECT_EQ(List()->ItemRight(), List()->ClientWidth() - 14 - 3);
}

TEST_F(ComboBoxWTest, ListOpensBelowOrAboveAndStaysOnTheScreen) {
  AddItems(3);
  Open();
  const POINT origin = combo->ClientToScreen({0, 0});
  EXPECT_EQ(List()->Top(), origin.y + combo->Height());
  EXPECT_EQ(List()->Left(), origin.x);
  combo->CloseUp();
  // Puts the combo near the right and bottom edges. From x 750 a list 120 wide would end at 870,
  // past the 800-pixel screen, so it moves left to 680, and it opens upwards with its 54 pixels
  // ending at the combo's top.
  form->SetBounds(740, 570, 300, 200);
  Pump();
  Open();
  const POINT moved = combo->ClientToScreen({0, 0});
  EXPECT_EQ(List()->Top(), moved.y - 54);
  EXPECT_EQ(List()->Left(), 800 - combo->Width());
}

TEST_F(ComboBoxWTest, KeysInTheOpenListMoveByRowsAndPages) {
  AddItems(20);
  Open();
  struct Step {
    int key;
    int index;
    int top;
  };
  // The steps run on from each other, so their order matters. A page moves by 6, one less than the
  // seven rows showing, which keeps one row in view: 13 goes to 7 and then to 1. Index 19 and top
  // 13 are the ends, where Down changes nothing.
  const Step steps[] = {
      {VK_DOWN, 0, 0},  {VK_END, 19, 13},  {VK_DOWN, 19, 13}, {VK_PRIOR, 13, 7}, {VK_PRIOR, 7, 1},
      {VK_NEXT, 13, 7}, {VK_NEXT, 19, 13}, {VK_HOME, 0, 0},   {VK_UP, 0, 0},     {VK_NEXT, 6, 6},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(List()->ItemIndex(), s.index) << s.key;
    EXPECT_EQ(List()->TopIndex(), s.top) << s.key;
  }
  // The top row is 6 after the last step, and the bar counts from 1.
  EXPECT_EQ(List()->Scrollbar()->Position(), 7);
  // Moving in the open list changes only the list's own index. The combo takes it over when Enter
  // closes the list, and without firing OnChange.
  EXPECT_EQ(combo->ItemIndex(), -1);
  Press(VK_RETURN);
  EXPECT_FALSE(List()->Visible());
  EXPECT_EQ(combo->ItemIndex(), 6);
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxWTest, AClickInTheListFiresOnClickNotOnChange) {
  AddItems(5);
  int clicks = 0;
  combo->OnClick = [&](TPersistent*) { ++clicks; };
  ClickAt(combo, {100, 8});
  ASSERT_TRUE(List()->Visible());
  // The list has an edge of 3 pixels, so y = 3 + 32 + 5 = 40 lies five pixels into the third row,
  // index 2.
  ClickAt(List(), {20, 3 + 16 * 2 + 5});
  EXPECT_FALSE(List()->Visible());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 0);
  // Setting the index from code does fire OnChange, unlike the choice made with the mouse.
  combo->SetItemIndex(4);
  EXPECT_EQ(changes, 1);
}

TEST_F(ComboBoxWTest, WithoutAButtonTheListStaysOpenAfterAClick) {
  AddItems(5);
  combo->SetStyle(acsDropDown);
  combo->SetNoButton(true);
  Open();
  ClickAt(List(), {20, 3 + 16 + 5});
  EXPECT_TRUE(List()->Visible());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Edit()->TextW(), u"item b");
  // The click chose an item but left the list open, so a key is needed to close it.
  Press(VK_ESCAPE);
  EXPECT_FALSE(List()->Visible());
}

TEST_F(ComboBoxWTest, LettersInTheOpenListGoToTheEditPart) {
  AddItems(3);
  combo->SetStyle(acsDropDown);
  combo->SetAutoScroll(true);
  Open();
  // The names are key codes, not characters: without Shift the letters arrive in lower case, as
  // the expected "item C" shows.
  Type("ITEM");
  Press(VK_SPACE);
  // Shift has to be held around the key press, as it is the keyboard state that decides the case
  // of the letter.
  vxheadless::KeyDown(VK_SHIFT);
  Press('C');
  vxheadless::KeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(combo->Edit()->TextW(), u"item C");
  EXPECT_EQ(List()->ItemIndex(), 2) << "AutoScroll finds the item, case ignored";
  EXPECT_EQ(combo->ItemIndex(), -1);
  // Four letters, the space and the C are six edits, and each fires OnChange once.
  EXPECT_EQ(changes, 6);
}

// However the list closes, the combo keeps no hold on the mouse: the next
// click elsewhere reaches what it lands on, whether the pointer went there
// afterwards or rested there all along.
TEST_F(ComboBoxWTest, AfterTheListClosesTheNextClickElsewhereLandsThere) {
  AddItems(5);
  auto check = Place<TButton>(form.get(), 150, 100, 80, 24);
  int checks = 0;
  check->OnClick = [&](TPersistent*) { ++checks; };
  Pump();
  struct Case {
    const char* name;
    bool pointerRests;  // on the button while the list is used
    std::function<void()> use;
  };
  const Case cases[] = {
      {"Down and Enter", false,
       [&] {
         Press(VK_DOWN);
         Press(VK_DOWN);
         Press(VK_RETURN);
       }},
      {"Down and Enter, pointer resting", true,
       [&] {
         Press(VK_DOWN);
         Press(VK_DOWN);
         Press(VK_RETURN);
       }},
      {"Esc", false,
       [&] {
         Press(VK_DOWN);
         Press(VK_ESCAPE);
       }},
      {"Esc, pointer resting", true,
       [&] {
         Press(VK_DOWN);
         Press(VK_ESCAPE);
       }},
      {"a click on an item", false,
       [&] {
         ClickAt(combo, {100, 8});
         ClickAt(List(), {20, 3 + 16 + 5});
       }},
  };
  for (const Case& c : cases) {
    checks = 0;
    // The click that ended the previous pass went to the button, so the focus is put back before
    // the keys are sent.
    combo->SetFocus();
    // The cast gives both branches a common pointer type, since a button and a combo pointer do
    // not convert to each other.
    MoveTo(c.pointerRests ? static_cast<TControl*>(check) : combo, {10, 10});
    c.use();
    ASSERT_FALSE(List()->Visible()) << c.name;
    if (c.pointerRests) {
      // The pointer is already on the button, so this click comes without a MoveTo before it. A
      // combo that let go of the mouse only on a later move would swallow it.
      vxheadless::Click(check->ClientToScreen({10, 10}));
      Pump();
    } else {
      ClickAt(check, {10, 10});
    }
    EXPECT_EQ(checks, 1) << c.name;
    EXPECT_FALSE(List()->Visible()) << c.name;
    // A second is longer than the default double-click time of 500 milliseconds, so the clicks of
    // two passes cannot pair up.
    vxheadless::AdvanceTime(1000);
  }
}

TEST_F(ComboBoxWTest, ButtonWidthStaysWithinItsRange) {
  struct Case {
    int given;
    int stored;
  };
  // The width is held between 12 and 24: 30 drops to 24, 5 rises to 12 and 16 passes unchanged.
  // The list's scroll bar takes the stored width, not the given one.
  for (const Case c : {Case{30, 24}, Case{5, 12}, Case{16, 16}}) {
    combo->SetButtonWidth(c.given);
    EXPECT_EQ(combo->ButtonWidth(), c.stored);
    EXPECT_EQ(List()->ScrollWidth(), c.stored);
  }
}

TEST_F(ComboBoxWTest, HoverSinksTheAnimatedBorder) {
  combo->SetAnimated(true);
  Pump();
  EXPECT_FALSE(combo->HasBorder());
  // Reads one pixel in from the combo's left edge, where the sunken border's shadow appears only
  // while the mouse is over the control.
  auto inner = [&] { return ShownAt(10 + 1, 10 + 5); };
  EXPECT_EQ(inner(), 0xFFFFFFu);
  MoveTo(combo, {60, 8});
  EXPECT_EQ(inner(), 0x808080u) << "the shadow colour";
  // These offsets lead off the combo on the left and above, so the border has to go flat again.
  MoveTo(combo, {-50, -5});
  EXPECT_EQ(inner(), 0xFFFFFFu);
}

}  // namespace
