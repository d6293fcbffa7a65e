// The VCL list view: columns and items made before and after the window
// agree with it, sub-items follow their list, selection is followed both
// ways, and column clicks and deletions are told.
#include "platform/vcl/controls/lists/ListView.h"

#include "platform/stdctrls/bars/HeaderClass.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Fixture with one report-style list on the form. The tests set some state before ShowForm and
// some after it, then ask the window itself by message, so that the objects and the window are
// checked against each other.
class ListViewTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    list = Place<TListView>(form.get(), 10, 10, 250, 150);
    list->SetViewStyle(vsReport);
  }
  // The caption is column 0, so the one sub-item, index 0 in SubItems, shows in column 1. It is
  // added even when the text is empty.
  TListItem* Add(const std::string& caption, const std::string& sub) {
    TListItem* item = list->Items()->Add();
    item->SetCaption(caption);
    item->SubItems()->Add(sub);
    return item;
  }
  // Reads the text from the window, not from the item objects. The buffer holds 31 characters and
  // the terminator, and each one is narrowed to a byte, so this suits plain ASCII texts.
  std::string Cell(int item, int column) {
    WCHAR buffer[32] = {};
    LVITEMW query;
    query.iSubItem = column;
    query.pszText = buffer;
    query.cchTextMax = 32;
    list->Perform(LVM_GETITEMTEXTW, WPARAM(item), LPARAM(&query));
    return std::string(buffer, buffer + std::char_traits<char16_t>::length(buffer));
  }
  void ClickItem(int index) {
    // The left field also goes in as a request for which part of the item to measure; zero asks
    // for the whole bounds.
    RECT r{};
    list->Perform(LVM_GETITEMRECT, WPARAM(index), LPARAM(&r));
    ClickAt(list, {r.left + 4, (r.top + r.bottom) / 2});
  }

  TListView* list = nullptr;
};

TEST_F(ListViewTest, ColumnsAndItemsMadeBeforeAndAfterTheWindowAgree) {
  TListColumn* name = list->Columns()->Add();
  name->SetCaption("Name");
  name->SetWidth(90);
  Add("a.bmp", "12");
  ShowForm();
  TListColumn* size = list->Columns()->Add();
  size->SetCaption("Size");
  size->SetAlignment(taRightJustify);
  TListItem* b = Add("b.bmp", "34");
  // Sub-item 0 is column 1, so "56" replaces the "34" that Add put there.
  b->SubItems()->SetStrings(0, "56");
  EXPECT_EQ(Cell(0, 0) + Cell(0, 1) + Cell(1, 0) + Cell(1, 1), "a.bmp12b.bmp56");
  const HWND header = HWND(list->Perform(LVM_GETHEADER));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(list->Perform(LVM_GETCOLUMNWIDTH, 0), 90);
  // The 90 wide column goes and "Size" moves up to index 0. It was never given a width, so the 50
  // read next is what a new column starts with.
  list->Columns()->Delete(0);
  EXPECT_EQ(list->Perform(LVM_GETCOLUMNWIDTH, 0), 50);
  list->Items()->Delete(0);
  EXPECT_EQ(list->Perform(LVM_GETITEMCOUNT), 1);
  EXPECT_EQ(Cell(0, 0), "b.bmp");
}

TEST_F(ListViewTest, SelectionIsFollowedBothWays) {
  list->Columns()->Add()->SetWidth(100);
  for (const char* name : {"a", "b", "c"}) Add(name, "");
  // Selected before ShowForm, so the making of the window has to carry it over.
  list->Items()->Item(2)->SetSelected(true);
  ShowForm();
  EXPECT_EQ(list->Perform(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 2)
      << "kept through the window's making";
  std::vector<std::string> told;
  list->OnSelectItem = [&](TPersistent*, TListItem* item, bool selected) {
    told.push_back(item->Caption() + (selected ? "+" : "-"));
  };
  ClickItem(0);
  EXPECT_EQ(list->Selected(), list->Items()->Item(0));
  // The item that loses the selection is told before the one that gains it.
  EXPECT_EQ(told, (std::vector<std::string>{"c-", "a+"}));
  list->Items()->Item(1)->SetSelected(true);
  EXPECT_EQ(list->Selected(), list->Items()->Item(1)) << "a single-selection list keeps one";
  list->SetMultiSelect(true);
  // Makes sure there is a window again after the change of style. Item 1 must still be selected in
  // it, or the count below would be 1.
  list->HandleNeeded();
  list->Items()->Item(0)->SetSelected(true);
  EXPECT_EQ(list->Perform(LVM_GETSELECTEDCOUNT), 2);
}

TEST_F(ListViewTest, AColumnClickNamesTheColumn) {
  list->Columns()->Add()->SetWidth(60);
  TListColumn* second = list->Columns()->Add();
  second->SetWidth(60);
  ShowForm();
  TListColumn* clicked = nullptr;
  list->OnColumnClick = [&](TPersistent*, TListColumn* column) { clicked = column; };
  const HWND header = HWND(list->Perform(LVM_GETHEADER));
  // In the header's own coordinates the first column covers 0 to 59 and the second 60 to 119, so x
  // = 80 falls in the second.
  POINT at{80, 5};
  ClientToScreen(header, &at);
  vxheadless::MoveMouse(at);
  vxheadless::Click(at);
  Pump();
  EXPECT_EQ(clicked, second);
}

TEST_F(ListViewTest, DeletionIsTold) {
  for (const char* name : {"a", "b"}) Add(name, "");
  ShowForm();
  std::vector<std::string> told;
  list->OnDeletion = [&](TPersistent*, TListItem* item) { told.push_back(item->Caption()); };
  list->Items()->Clear();
  // Clear goes from the last item to the first, and each caption can still be read while its
  // deletion is told.
  EXPECT_EQ(told, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(list->Perform(LVM_GETITEMCOUNT), 0);
  EXPECT_EQ(list->TopItem(), nullptr);
  // The handler refers to a vector local to this test, which ends before the list does, so it must
  // not stay attached.
  list->OnDeletion = nullptr;
}

}  // namespace
