// The wide check box and radio button and the radio group of wide items:
// the captions they ink, the group's index and columns kept in range, and
// the group following its items and its buttons' clicks.
#include <gtest/gtest.h>

#include "controls/buttons/CheckBoxW.h"
#include "controls/buttons/RadioGroupW.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// The helpers read pixels from the form, and use a control's Left and Top as form coordinates.
// They therefore work only for controls placed directly on the form.
class WideButtonsTest : public KitTest {
 protected:
  // Dark pixels of the form inside a rectangle of control's client.
  int InkIn(TControl* control, RECT r) const {
    // The right and bottom edges of r are not counted. Testing the low byte, which is blue, is
    // enough to find black text.
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if ((ShownAt(control->Left() + x, control->Top() + y) & 0xFF) < 0x40) ++ink;
    return ink;
  }
  // Pixels of control's client rectangle r that are not the face colour.
  int MarksIn(TControl* control, RECT r) const {
    // The form's pixel at (0, 0) serves as the face colour, so no control may cover that corner.
    int marks = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (ShownAt(control->Left() + x, control->Top() + y) != ShownAt(0, 0)) ++marks;
    return marks;
  }
  // The items are added one by one after the group is placed, so its buttons come from the changes
  // to the list.
  TRadioGroupW* Group(std::initializer_list<const char16_t*> items) {
    auto group = Place<TRadioGroupW>(form.get(), 10, 10, 200, 120);
    for (const char16_t* item : items) group->Items()->Add(item);
    return group;
  }
};

TEST_F(WideButtonsTest, TheWideCaptionIsInkedBesideTheBox) {
  auto check = Place<TCheckboxW>(form.get(), 10, 10, 120, 17);
  auto radio = Place<TRadioButtonW>(form.get(), 10, 40, 120, 17);
  TControl* const kCases[] = {check, radio};
  ShowForm();
  for (TControl* control : kCases) {
    // The rectangle starts 2 pixels past the column of the box, so the box itself is not taken for
    // ink. The count of 0 before the caption is set shows that the later ink comes from the
    // caption.
    const RECT caption{kButtonBoxColumn + 2, 0, 120, 17};
    EXPECT_EQ(InkIn(control, caption), 0);
    // SetCaptionW is called on the two classes separately, because the loop holds only TControl
    // pointers.
    if (control == check)
      check->SetCaptionW(u"Chọn");
    else
      radio->SetCaptionW(u"Chọn");
    Pump();
    EXPECT_GT(InkIn(control, caption), 10);
  }
}

TEST_F(WideButtonsTest, TheRadioImageSitsInA14PixelSquare) {
  auto left = Place<TRadioButtonW>(form.get(), 10, 10, 100, 20);
  auto right = Place<TRadioButtonW>(form.get(), 10, 40, 100, 20);
  right->SetAlignment(taLeftJustify);
  ShowForm();
  // (20 - 14) / 2 = 3, so the image takes rows 3 to 16 of the 20.
  const int top = (20 - 14) / 2;
  EXPECT_GT(MarksIn(left, {0, top, 14, top + 14}), 20);
  EXPECT_EQ(MarksIn(left, {14, 0, 40, 20}), 0);
  // With the image at the right, the marks lie in columns 87 to 99, and columns 60 to 86 stay
  // clear.
  EXPECT_GT(MarksIn(right, {100 - 13, top, 100, top + 14}), 20);
  EXPECT_EQ(MarksIn(right, {60, 0, 100 - 13, 20}), 0);
}

TEST_F(WideButtonsTest, IndexAndColumnsAreKeptInRange) {
  auto group = Group({u"a", u"b", u"c"});
  // The index is kept between -1 and the last item: with three items 7 becomes 2 and -5 becomes
  // -1. At -1 the loop below expects every button to be off.
  const struct { int Set, Expected; } kIndexes[] = {{7, 2}, {-5, -1}, {1, 1}, {0, 0}};
  for (const auto& c : kIndexes) {
    group->SetItemIndex(c.Set);
    EXPECT_EQ(group->ItemIndex(), c.Expected) << c.Set;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(group->Button(i)->Checked(), i == c.Expected) << c.Set;
  }
  // The columns are kept between 1 and 16.
  const struct { int Set, Expected; } kColumns[] = {{0, 1}, {40, 16}, {3, 3}, {-2, 1}};
  for (const auto& c : kColumns) {
    group->SetColumns(c.Set);
    EXPECT_EQ(group->Columns(), c.Expected) << c.Set;
  }
}

TEST_F(WideButtonsTest, RemovingItemsPastTheIndexMovesItToTheLast) {
  auto group = Group({u"a", u"b", u"c", u"d"});
  group->SetItemIndex(3);
  TWideStringList two;
  two.Add(u"x");
  two.Add(u"y");
  // Two items are left, so index 3 falls back to 1, and the button there is checked.
  group->SetItems(&two);
  EXPECT_EQ(group->ButtonCount(), 2);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_TRUE(group->Button(1)->Checked());
  EXPECT_EQ(group->Button(0)->CaptionW(), u"x");
  // An empty list has no last item, so the index becomes -1.
  group->Items()->Clear();
  EXPECT_EQ(group->ButtonCount(), 0);
  EXPECT_EQ(group->ItemIndex(), -1);
}

// Rows fill first: with 5 buttons in 2 columns, 3 rows.
TEST_F(WideButtonsTest, ButtonsAreArrangedInColumnsDownEachColumn) {
  auto group = Group({u"1", u"2", u"3", u"4", u"5"});
  group->SetColumns(2);
  ShowForm();
  // The group keeps 10 pixels of its width back, which leaves (200 - 10) / 2 = 95 for each column.
  // Buttons 0 to 2 fill the first column at 8, and button 3 starts the second at 95 + 8 = 103,
  // level with button 0.
  const int columnWidth = (200 - 10) / 2;
  EXPECT_EQ(group->Button(0)->Left(), 8);
  EXPECT_EQ(group->Button(2)->Left(), 8);
  EXPECT_EQ(group->Button(3)->Left(), columnWidth + 8);
  EXPECT_EQ(group->Button(3)->Top(), group->Button(0)->Top());
  EXPECT_EQ(group->Button(0)->Width(), columnWidth);
  EXPECT_GT(group->Button(1)->Top(), group->Button(0)->Top());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(group->Button(i)->Visible());
}

// Right to left, the first column stands at the right; the buttons take
// the group's reading order. Arranged before and after the group has its
// window, the places are the same.
TEST_F(WideButtonsTest, RightToLeftGroupsMirrorTheirColumns) {
  // The order matters: the first round shows the form, and it stays shown, so the round that
  // arranges the buttons before there is a window has to come first.
  for (const bool shownFirst : {false, true}) {
    SCOPED_TRACE(shownFirst);
    auto group = Group({u"1", u"2", u"3", u"4", u"5"});
    if (shownFirst) ShowForm();
    group->SetBiDiMode(bdRightToLeft);
    group->SetColumns(2);
    ShowForm();
    const int columnWidth = (200 - 10) / 2;
    const int clientWidth = group->ClientWidth();
    // Each place is the left to right one mirrored: client width less the usual left, less the
    // column width. In a client 200 wide, button 0 goes from 8 to 200 - 8 - 95 = 97, and button 3
    // from 103 to 2.
    const struct {
      int button, left;
    } kCases[] = {{0, clientWidth - 8 - columnWidth},
                  {2, clientWidth - 8 - columnWidth},
                  {3, clientWidth - (columnWidth + 8) - columnWidth}};
    for (const auto& c : kCases) {
      EXPECT_EQ(group->Button(c.button)->Left(), c.left) << c.button;
      EXPECT_EQ(group->Button(c.button)->BiDiMode(), bdRightToLeft);
      // Left is only what the control remembers, so the window's real place on the screen is
      // compared as well.
      RECT window{};
      GetWindowRect(group->Button(c.button)->Handle(), &window);
      POINT origin{c.left, 0};
      ClientToScreen(group->Handle(), &origin);
      EXPECT_EQ(window.left, origin.x) << c.button;
    }
    // This mode turns the reading order but not the layout, so the single column is back at 8.
    group->SetBiDiMode(bdRightToLeftReadingOnly);
    group->SetColumns(1);
    EXPECT_EQ(group->Button(3)->Left(), 8);
    // The next round places its group on the same spot of the same form, so this one has to go
    // first.
    delete group;
  }
}

TEST_F(WideButtonsTest, AClickedButtonBecomesTheIndexAndItsSiblingsGoOff) {
  auto group = Group({u"a", u"b", u"c"});
  group->SetItemIndex(0);
  int clicks = 0;
  group->OnClick = [&](TPersistent*) { ++clicks; };
  ShowForm();
  TGroupButtonW* second = group->Button(1);
  // The point is 5 pixels in and half way down, which falls on the radio image.
  ClickAt(second, {5, second->Height() / 2});
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(group->Button(0)->Checked());
  // The first button goes off in the same step, yet the group reports one click and not two.
  EXPECT_EQ(clicks, 1);
}

TEST_F(WideButtonsTest, TheGroupsEnabledAndColoursReachItsButtons) {
  auto group = Group({u"a", u"b"});
  group->SetEnabled(false);
  EXPECT_FALSE(group->Button(0)->Enabled());
  EXPECT_FALSE(group->Button(1)->Enabled());
  // The colours are given to the group alone, so what the button returns was handed down to it.
  group->SetColors(0, 0x203040, 0x506070, 0x102030);
  EXPECT_EQ(group->Button(1)->BackColor(), TColor(0x203040));
  EXPECT_EQ(group->Color(), TColor(0x203040));
}

}  // namespace
