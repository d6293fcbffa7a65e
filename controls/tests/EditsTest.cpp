// The numeric edit's filter, range and formatting, and AutoNext of the edits.
#include "controls/std/Edit256.h"
#include "controls/std/EditPopup.h"
#include "controls/std/NumEdit256.h"
#include "platform/vcl/controls/text/Edit.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class EditsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The edits are made in the order they stand on the form, which is the order AutoNext is
    // expected to follow between them.
    first = Place<TEdit256>(form.get(), 4, 4, 60, 20);
    number = Place<TNumEdit256>(form.get(), 70, 4, 60, 20);
    last = Place<TEdit256>(form.get(), 140, 4, 60, 20);
    ShowForm();
  }
  void Focus(TWinControl* control) {
    control->SetFocus();
    Pump();
  }
  TEdit256* first = nullptr;
  TNumEdit256* number = nullptr;
  TEdit256* last = nullptr;
};

TEST_F(EditsTest, GroupedValueWithUnitOutOfFocusCleanInIt) {
  number->SetUseFormat(true);
  number->SetUnitText("kg");
  number->SetValue(1234567);
  EXPECT_EQ(number->Text(), "1,234,567 kg");
  // Entering the field swaps the formatted text for the bare digits and selects all seven, so
  // typing replaces the number. Leaving it brings back the separators and the unit.
  Focus(number);
  EXPECT_EQ(number->Text(), "1234567");
  EXPECT_EQ(number->SelStart(), 0);
  EXPECT_EQ(number->SelLength(), 7);
  Focus(first);
  EXPECT_EQ(number->Text(), "1,234,567 kg");
  number->SetNumberStyle(esReal);
  number->SetUnitText("");
  number->SetUseFormat(false);
  // With esReal the value is shown with two decimals, so 3.14159 becomes 3.14.
  number->SetValue(3.14159L);
  EXPECT_EQ(number->Text(), "3.14");
}

TEST_F(EditsTest, RangeHoldsWhileTypingAndWhenLeaving) {
  number->SetMax(10);
  // The value starts below the new minimum and is raised to 1 at once, without the focus having to
  // move.
  number->SetMin(1);
  EXPECT_EQ(number->Text(), "1");
  Focus(number);
  // The 1 replaces the selected text. The 5 would make 15, above the maximum of 10, and is
  // refused.
  Type("15");
  EXPECT_EQ(number->Text(), "1");
  Press(VK_BACK);
  // A value below the minimum is accepted while typing, since further digits could still raise it.
  // It is corrected to 1 only on leaving.
  Type("0");
  EXPECT_EQ(number->Text(), "0");
  Focus(first);
  EXPECT_EQ(number->Text(), "1");
  Focus(number);
  // Taking the focus selects the text, so End first puts the caret behind the digit and Backspace
  // removes that one character.
  Press(VK_END);
  Press(VK_BACK);
  Type("5");
  EXPECT_EQ(number->Text(), "5");
}

TEST_F(EditsTest, WithoutARangeDigitsStopAtTheWholeNumberLimit) {
  Focus(number);
  Press(VK_BACK);
  // Twenty digits are typed and nineteen stay. The twentieth would pass 9223372036854775807, the
  // largest signed 64-bit number.
  Type("12345678901234567890");
  EXPECT_EQ(number->Text(), "1234567890123456789");
  Focus(first);
  EXPECT_EQ(number->GetValue(), 1234567890123456789.0L);
}

TEST_F(EditsTest, MinusOnlyFirstAndNeverInFrontOfIt) {
  Focus(number);
  Press(VK_BACK);
  Press(VK_OEM_MINUS);
  Type("12");
  EXPECT_EQ(number->Text(), "-12");
  Press(VK_OEM_MINUS);
  EXPECT_EQ(number->Text(), "-12");
  // Home puts the caret before the minus sign, where a digit would give 7-12, so the 7 is refused.
  Press(VK_HOME);
  Type("7");
  EXPECT_EQ(number->Text(), "-12");
  // A range starting at 0 has no negative values, so even a leading minus is now refused.
  number->SetMin(0);
  number->SetMax(100);
  number->SetText("");
  Press(VK_OEM_MINUS);
  EXPECT_EQ(number->Text(), "");
}

TEST_F(EditsTest, RightClickAsksForTheContextMenuOfPlainEditsOnly) {
  std::vector<POINT> asked;
  EditPopupProc = [&](TCustomEdit* edit, int x, int y) {
    EXPECT_EQ(edit, first);
    asked.push_back({x, y});
  };
  first->SetText("abc");
  ClickAt(first, {0, 0});
  vxheadless::Click(first->ClientToScreen({7, 5}), vxwin::MouseButton::kRight);
  Pump();
  vxheadless::Click(number->ClientToScreen({7, 5}), vxwin::MouseButton::kRight);
  Pump();
  // The hook is global and its lambda refers to this test's variables, so it has to be cleared
  // before they go out of scope.
  EditPopupProc = nullptr;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].x, 7);
  EXPECT_EQ(asked[0].y, 5);
  EXPECT_TRUE(first->Focused());
  // The commands build on each other: 106 selects the text, 103 leaves it as it is, 102 takes it
  // out and 101 brings it back.
  EditMenuCommand(first, 106);
  EXPECT_EQ(first->SelLength(), 3);
  EditMenuCommand(first, 103);
  EXPECT_EQ(first->Text(), "abc");
  EditMenuCommand(first, 102);
  EXPECT_EQ(first->Text(), "");
  EditMenuCommand(first, 101);
  EXPECT_EQ(first->Text(), "abc");
  // Delete takes the selection only.
  first->SetSelStart(1);
  first->SetSelLength(1);
  EditMenuCommand(first, 105);
  EXPECT_EQ(first->Text(), "ac");
  // The clipboard still holds "abc", and the caret stands after the first a, so "ac" becomes
  // "aabcc".
  EditMenuCommand(first, 104);
  EXPECT_EQ(first->Text(), "aabcc");
  EditMenuCommand(first, 107);
  EXPECT_EQ(first->Text(), "aabcc");
}

TEST_F(EditsTest, EmptiedEditAndCutAndPaste) {
  Focus(number);
  number->SelectAll();
  number->CutToClipboard();
  // Emptying the field leaves a 0 as long as EnableNull is off. Once it is on, an empty text
  // survives even the loss of focus.
  EXPECT_EQ(number->Text(), "0");
  number->SetText("12");
  number->PasteFromClipboard();
  EXPECT_EQ(number->Text(), "12");
  number->SetEnableNull(true);
  number->SetText("");
  Focus(first);
  EXPECT_EQ(number->Text(), "");
}

TEST_F(EditsTest, AutoNextMovesOnWithEnterArrowsAndAtMaxLength) {
  first->SetAutoNext(true);
  number->SetAutoNext(true);
  Focus(first);
  Press(VK_RETURN);
  EXPECT_TRUE(number->Focused());
  Press(VK_DOWN);
  EXPECT_TRUE(last->Focused());
  Focus(number);
  Press(VK_UP);
  EXPECT_TRUE(first->Focused());
  // The third character fills the field, and that alone moves the focus on without a key such as
  // Enter.
  first->SetMaxLength(3);
  Type("ABC");
  EXPECT_EQ(first->Text(), "abc");
  EXPECT_TRUE(number->Focused());
}

TEST_F(EditsTest, EnterStaysOutOfThePlainEdit) {
  std::vector<WORD> keys;
  // AutoNext is off here, so Enter must neither change the text nor move the focus, yet the
  // handler still has to see the key.
  first->OnKeyDown = [&](TPersistent*, WORD& key, TShiftState) { keys.push_back(key); };
  Focus(first);
  Type("A");
  Press(VK_RETURN);
  EXPECT_EQ(first->Text(), "a");
  EXPECT_TRUE(first->Focused());
  EXPECT_NE(std::find(keys.begin(), keys.end(), WORD(VK_RETURN)), keys.end());
}

}  // namespace
