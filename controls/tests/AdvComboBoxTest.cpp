// The 8-bit combo box: type-ahead, choosing, the Vietnamese edit part, its
// text, and item heights from the font.
#include "controls/combo/AdvComboBox.h"
#include "controls/combo/ComboBoxW.h"
#include "platform/text/Text.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/PopUpKinds.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Drives the combo box as a user would, with keys, clicks and direct edit messages, and checks the
// chosen index, the text and the number of change events. SetUp gives each test a fresh combo with
// four items, so an item a test adds has index 4, the next one 5.
class AdvComboBoxTest : public KitTest {
 protected:
  // The base SetUp comes first because the combo is placed on its form. The counter is hooked up
  // before the items are added, so a change event fired by filling the list would show in the
  // counts too.
  void SetUp() override {
    KitTest::SetUp();
    combo = Place<TAdvComboBox>(form.get(), 10, 10, 120, 18);
    combo->OnChange = [this](TPersistent*) { ++changes; };
    for (const char* item : {"  apple", "Banana", "cherry", "blueberry"}) combo->Items()->Add(item);
    ShowForm();
  }
  // Pump lets the messages of the focus change be handled before any key is typed.
  void Focus(TWinControl* control) {
    control->SetFocus();
    Pump();
  }
  TAdvComboBox* combo = nullptr;
  int changes = 0;
};

TEST_F(AdvComboBoxTest, TypeAheadChoosesTheFirstItemStartingWithTheLetter) {
  Focus(combo);
  struct Step {
    char key;
    int index;
    int changes;
  };
  // A finds "  apple" at 0, so leading blanks are skipped. X matches nothing, which leaves both
  // the index and the count of changes as they were. C finds "cherry" although the item is in
  // lower case.
  for (const Step s : {Step{'B', 1, 1}, Step{'A', 0, 2}, Step{'X', 0, 2}, Step{'C', 2, 3}}) {
    Type(std::string(1, s.key));
    EXPECT_EQ(combo->ItemIndex(), s.index) << s.key;
    EXPECT_EQ(changes, s.changes) << s.key;
  }
  EXPECT_EQ(combo->Text(), "cherry");
  // With the list open, the letter moves the list's own row to 1 while the combo keeps 2, since
  // nothing has been chosen yet.
  combo->DropDown();
  Pump();
  Type("B");
  EXPECT_EQ(combo->List()->ItemIndex(), 1) << "the open list takes the letter";
  EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(AdvComboBoxTest, AClickInTheListFiresOnClickNotOnChange) {
  int clicks = 0;
  combo->OnClick = [&](TPersistent*) { ++clicks; };
  ClickAt(combo, {100, 8});
  ASSERT_TRUE(combo->List()->Visible());
  const int row = combo->List()->ItemHeight();
  // The list has 3 pixels of frame above its rows. Three whole rows and 2 pixels more land in the
  // fourth row, which is index 3.
  ClickAt(combo->List(), {20, 3 + row * 3 + 2});
  EXPECT_FALSE(combo->List()->Visible());
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(AdvComboBoxTest, ListRowsFollowTheFontUnlessOwnerDrawn) {
  combo->DropDown();
  Pump();
  const int rowHeight = combo->List()->ItemHeight();
  EXPECT_EQ(rowHeight, combo->List()->Canvas()->TextHeight("A") + 4);
  // Four rows and 3 pixels of frame at the top and at the bottom.
  EXPECT_EQ(combo->List()->Height(), 4 * rowHeight + 6);
  combo->SetItemHeight(30);
  EXPECT_EQ(combo->List()->ItemHeight(), rowHeight) << "not owner-drawn";
  // The button width is held between 12 and 24: 30 becomes 24 and 5 becomes 12.
  combo->SetButtonWidth(30);
  EXPECT_EQ(combo->ButtonWidth(), 24);
  combo->SetButtonWidth(5);
  EXPECT_EQ(combo->ButtonWidth(), 12);
}

TEST_F(AdvComboBoxTest, EditPartTypesVietnameseAndSearchesTheItems) {
  // The edit type is set while there is no edit part yet; the one that acsDropDown makes must take
  // it over.
  combo->SetEditType(evVietnamese);
  combo->SetStyle(acsDropDown);
  combo->SetAutoScroll(true);
  ASSERT_NE(combo->Edit(), nullptr);
  EXPECT_EQ(combo->Edit()->KeyType(), evVietnamese);
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->Edit()->Text(), "cherry");
  combo->SetText("Banana");
  EXPECT_EQ(combo->ItemIndex(), 1);
  // A text that is no item is kept as it is, and the index becomes -1.
  combo->SetText("kiwi");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "kiwi");
  combo->SetText("");
  // The calls above may have fired changes of their own, so counting starts afresh for the two
  // typed letters.
  changes = 0;
  combo->Edit()->Perform(WM_CHAR, 'b', 0);
  // The text is now "bL". It passes over "Banana" at 1 and finds "blueberry" at 3, whatever the
  // case of the letters.
  combo->Edit()->Perform(WM_CHAR, 'L', 0);
  EXPECT_EQ(combo->List()->ItemIndex(), 3) << "the first item starting with the text";
  EXPECT_EQ(changes, 2);
  // This style has no edit part, so a pointer to the edit kept from before would dangle; that is
  // why the test asks the combo for it each time.
  combo->SetStyle(acsDropDownList);
  EXPECT_EQ(combo->Edit(), nullptr);
  EXPECT_FALSE(combo->NoButton());
}

// Vietnamese items show the letters their bytes stand for, in the edit
// part's window and in the list; the bytes stay the items'.
TEST_F(AdvComboBoxTest, VietnameseItemsShowTheirLetters) {
  combo->Items()->Add("c\xbe");
  combo->SetEditType(evVietnamese);
  combo->SetStyle(acsDropDown);
  combo->SetItemIndex(4);
  char16_t shown[8] = {};
  GetWindowTextW(combo->Edit()->Handle(), shown, 8);
  EXPECT_EQ(std::u16string(shown), u"cá");
  EXPECT_EQ(combo->Text(), "c\xbe");

  // Runs paint on a new small canvas with the same font each time, so two results can be compared
  // pixel by pixel.
  auto draw = [&](auto paint) {
    // A face with real glyphs: the test face draws every letter alike.
    auto canvas = std::make_unique<DibCanvas>(60, 16);
    const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    const HGDIOBJ old = SelectObject(canvas->dc(), font);
    paint(canvas->dc());
    // A font must not be deleted while a device context still holds it, so the old one is selected
    // back first.
    SelectObject(canvas->dc(), old);
    DeleteObject(font);
    return canvas;
  };
  // The byte 0x23 is the letter D with stroke in the Vietnamese font code.
  combo->Items()->Add("#");
  const RECT rect{0, 0, 60, 16};
  // Index 5 is the "#" just added. Its text has to match a plain drawing that starts 2 pixels from
  // the left and is centred vertically.
  const auto item = draw([&](HDC dc) { combo->DrawItemText(dc, 5, rect); });
  const auto letters = draw([&](HDC dc) {
    RECT area{2, 0, 60, 16};
    DrawTextW(dc, u"Đ", 1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  });
  const auto latin = draw([&](HDC dc) {
    RECT area{2, 0, 60, 16};
    DrawTextW(dc, u"#", 1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  });
  auto same = [](const DibCanvas& a, const DibCanvas& b) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 60; ++x)
        if (a.At(x, y) != b.At(x, y)) return false;
    return true;
  };
  // Two blank canvases would also be the same, so first make sure that not all 960 pixels are
  // white.
  EXPECT_LT(item->CountOf(0xFFFFFF), 60 * 16) << "something drawn";
  EXPECT_TRUE(same(*item, *letters));
  EXPECT_FALSE(same(*item, *latin));
}

// Items and typed texts have no length limit.
TEST_F(AdvComboBoxTest, LongItemsAreSearchedWhole) {
  // 303 characters, more than a length kept in one byte could count.
  const std::string longItem = std::string(300, 'x') + "end";
  combo->Items()->Add(longItem);
  combo->SetStyle(acsDropDown);
  combo->SetAutoScroll(true);
  combo->SetText(longItem);
  EXPECT_EQ(combo->ItemIndex(), 4);
  // The first 301 characters are enough for the list to find the item.
  combo->Edit()->SetText(std::string(300, 'x') + "e");
  EXPECT_EQ(combo->List()->ItemIndex(), 4);
  combo->DropDown();
  Pump();
  EXPECT_TRUE(combo->List()->Visible());
}

// Both combos drop the same kind of list: a top-level tool pop-up that
// says it is a drop-down list.
TEST_F(AdvComboBoxTest, BothListsAreTopLevelToolPopups) {
  auto wide = Place<TComboBoxW>(form.get(), 10, 40, 120, 18);
  for (TDropList* list : {combo->List(), wide->List()}) {
    const HWND window = list->Handle();
    // For a pop-up window GetParent gives the owner, so 0 means the list has neither a parent nor
    // an owner.
    EXPECT_EQ(GetParent(window), HWND(0));
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & LONG(WS_POPUP), 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & LONG(WS_CHILD), 0);
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & LONG(WS_EX_TOOLWINDOW), 0);
    EXPECT_EQ(PopUpKindOf(window), PopUpKind::kDropDown);
  }
}

}  // namespace
