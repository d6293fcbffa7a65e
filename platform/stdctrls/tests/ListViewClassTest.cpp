// The report list view and its header: columns mirrored in the header and
// sub-item texts moving with them, selection by mouse and keys with the
// parent's veto, scrolling by whole rows, and header clicks and divider
// drags told on.
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class ListViewClassTest : public ControlTest {
 protected:
  // Every WM_NOTIFY the parent gets is logged in codes, and its answer comes from onNotify. Other
  // messages yield nullopt, so the handler gives no answer of its own to them.
  void SetUp() override {
    ControlTest::SetUp();
    // The lambda reads the members when it is called, so a test can set onNotify or clear codes at
    // any point without installing a new handler.
    Handler() = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_NOTIFY) return std::nullopt;
      const auto* info = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Logged before onNotify is asked, so a notification that is then refused still appears in
      // codes.
      codes.push_back(info->hdr.code);
      if (info->hdr.code == LVN_COLUMNCLICK) clickedColumn = info->iSubItem;
      // Without onNotify the answer is 0, which lets a change go ahead and asks for a notice per
      // item on a full deletion.
      return onNotify ? onNotify(*info) : 0;
    };
  }
  // Call this first in a test: the other helpers send their messages to the window kept in list.
  // Report view is needed for the columns and the header to show.
  HWND List(DWORD style = 0) {
    list = Control(kListViewClassName, LVS_REPORT | style, {10, 10, 250, 150});
    return list;
  }
  // The default place 99 lies past the last column, so the column is appended. A smaller one
  // pushes later columns along: Name and Size stand at 0 and 1, and Kind put in at 1 moves Size to
  // 2.
  void AddColumn(const char16_t* caption, int width, int at = 99) {
    std::u16string text = caption;
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text.data();
    column.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(at), LPARAM(&column));
  }
  // The item goes in at the current count, so it lands last. Its further texts are numbered from
  // 1, because sub-item 0 is the item's own text: {"12"} fills sub-item 1.
  void AddItem(const char16_t* text, std::initializer_list<const char16_t*> subItems = {}) {
    std::u16string caption = text;
    LVITEMW item;
    item.mask = LVIF_TEXT;
    item.iItem = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = caption.data();
    const int index = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
    int sub = 1;
    for (const char16_t* subText : subItems) {
      std::u16string value = subText;
      LVITEMW cell;
      // LVM_SETITEMTEXTW takes the row in wParam and needs no mask, only the sub-item and the
      // text.
      cell.iSubItem = sub++;
      cell.pszText = value.data();
      SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&cell));
    }
  }
  // Room for 7 characters and the terminator, so longer texts come back cut. The buffer starts
  // zeroed, so a request that writes nothing reads as an empty string.
  std::u16string Text(int index, int sub) const {
    WCHAR buffer[8] = {};
    LVITEMW item;
    item.iSubItem = sub;
    item.pszText = buffer;
    item.cchTextMax = 8;
    SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(index), LPARAM(&item));
    return buffer;
  }
  HWND Header() const { return HWND(SendMessageW(list, LVM_GETHEADER, 0, 0)); }
  // Asks the header window rather than the list, so a test can compare what the two hold.
  int HeaderWidth(int i) const {
    HDITEMW item;
    item.mask = HDI_WIDTH;
    SendMessageW(Header(), HDM_GETITEMW, WPARAM(i), LPARAM(&item));
    return item.cxy;
  }
  std::u16string HeaderText(int i) const {
    WCHAR buffer[16] = {};
    HDITEMW item;
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 16;
    SendMessageW(Header(), HDM_GETITEMW, WPARAM(i), LPARAM(&item));
    return buffer;
  }
  // Indices come out in ascending order.
  std::vector<int> Selected() const {
    std::vector<int> all;
    // Each search starts after the index handed in, so -1 begins before item 0 and the -1 that
    // comes back ends the loop. With 1 and 3 selected, i runs -1, 1, 3, -1.
    for (LRESULT i = -1; (i = SendMessageW(list, LVM_GETNEXTITEM, WPARAM(i), LVNI_SELECTED)) >= 0;)
      all.push_back(int(i));
    return all;
  }
  RECT Row(int index) const {
    RECT r{};
    // The message reads from left which part of the row is wanted, then overwrites the whole
    // rectangle with the answer.
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, WPARAM(index), LPARAM(&r));
    return r;
  }
  // The row's place is asked for at each call, so the click lands right after scrolling too. Ctrl
  // is pressed before the click and let go after it, so it doesn't leak into later input.
  void ClickRow(int index, bool ctrl = false) const {
    const RECT r = Row(index);
    if (ctrl) vxheadless::KeyDown(VK_CONTROL);
    ClickAt(list, {r.left + 5, (r.top + r.bottom) / 2});
    if (ctrl) vxheadless::KeyUp(VK_CONTROL);
    vxheadless::PumpMessages();
  }
  int Top() const { return int(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }

  HWND list = 0;
  std::vector<UINT> codes;
  // Stays -1 until a header click is told, then keeps the last column clicked.
  int clickedColumn = -1;
  std::function<LRESULT(const NMLISTVIEW&)> onNotify;
};

TEST_F(ListViewClassTest, ColumnsLiveInTheHeaderAndCarryTheirTexts) {
  List();
  AddColumn(u"Name", 80);
  AddColumn(u"Size", 50);
  AddItem(u"a.bmp", {u"12"});
  // Going in at 1, Kind takes the place of Size, whose text "12" must move from sub-item 1 to 2.
  // Deleting column 1 further down brings it back to 1.
  AddColumn(u"Kind", 40, 1);
  EXPECT_EQ(SendMessageW(Header(), HDM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(HeaderText(1), u"Kind");
  EXPECT_EQ(Text(0, 1), u"") << "a column put in between starts empty";
  EXPECT_EQ(Text(0, 2), u"12");
  // The width is set through the list and read from both windows, so neither can keep a stale
  // copy.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 2, 70);
  EXPECT_EQ(HeaderWidth(2), 70);
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), 70);
  SendMessageW(list, LVM_DELETECOLUMN, 1, 0);
  EXPECT_EQ(Text(0, 1), u"12");
  EXPECT_EQ(HeaderText(1), u"Size");
  AddItem(u"long-name.jpeg");
  EXPECT_EQ(Text(1, 0), u"long-na") << "cut to the caller's buffer";
  // Neither sub-item 5 nor row 7 exists; both read as empty.
  EXPECT_EQ(Text(1, 5), u"");
  EXPECT_EQ(Text(7, 0), u"");
}

TEST_F(ListViewClassTest, ClicksAndKeysSelect) {
  List();
  AddColumn(u"Name", 100);
  for (const char16_t* name : {u"a", u"b", u"c", u"d"}) AddItem(name);
  ClickRow(1);
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  // Ctrl adds item 3 and leaves item 1 selected. The focus goes to 3 as well, which is why the Up
  // key then lands on 2, and a plain key leaves just that one item selected.
  ClickRow(3, true);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  Press(VK_UP);
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  Press(VK_END);
  EXPECT_EQ(Selected(), (std::vector<int>{3}));
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 3);
  // Starts outside the items find nothing.
  for (const WPARAM start :
       {WPARAM(-2), WPARAM(-2147483647 - 1), WPARAM(3), WPARAM(2147483647), WPARAM(1000)})
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, start, LVNI_ALL), -1) << std::int64_t(start);
  // The start itself is left out of the search, so 1 gives 2.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(1), LVNI_ALL), 2);
  // A nonzero answer to LVN_ITEMCHANGING refuses that change. Only item 0 is refused, so item 3
  // can still lose its selection while the click on 0 gains none.
  onNotify = [](const NMLISTVIEW& info) -> LRESULT {
    return info.hdr.code == LVN_ITEMCHANGING && info.iItem == 0;
  };
  ClickRow(0);
  EXPECT_EQ(Selected(), std::vector<int>{}) << "item 0 refused; the others were let go";
}

TEST_F(ListViewClassTest, ASingleSelectionListKeepsOne) {
  List(LVS_SINGLESEL);
  AddColumn(u"Name", 100);
  for (const char16_t* name : {u"a", u"b", u"c"}) AddItem(name);
  LVITEMW state;
  // The mask names the bits to change and state gives their new values, so the same structure
  // selects whichever item wParam names.
  state.stateMask = state.state = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, 0, LPARAM(&state));
  SendMessageW(list, LVM_SETITEMSTATE, 2, LPARAM(&state));
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  // In a list with multiple selection Ctrl would add item 1 to item 2; here it replaces it.
  ClickRow(1, true);
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
}

TEST_F(ListViewClassTest, ScrollingMovesWholeRows) {
  List();
  AddColumn(u"Name", 100);
  for (int i = 0; i < 30; ++i) AddItem(u"row");
  // LVM_SCROLL counts pixels vertically, while the top index and the scroll bar count rows, so
  // distances below are multiples of this height.
  const int height = Row(0).bottom - Row(0).top;
  const int page = int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  // Rows 0 to 29 make the range, and the page is the number of rows that fit.
  EXPECT_EQ(info.nMax, 29);
  EXPECT_EQ(int(info.nPage), page);
  SendMessageW(list, LVM_SCROLL, 0, 5 * height);
  EXPECT_EQ(Top(), 5);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 5);
  SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
  EXPECT_EQ(Top(), 5) << "the thumb's place comes by LVM_SCROLL";
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Top(), 6);
  // Far past the end, so the list stops with its last page full: 29 - page + 1 = 30 - page.
  SendMessageW(list, LVM_SCROLL, 0, 100 * height);
  EXPECT_EQ(Top(), 30 - page);
  SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
  EXPECT_EQ(Top(), 0);
  POINT origin{};
  SendMessageW(list, LVM_GETORIGIN, 0, LPARAM(&origin));
  EXPECT_EQ(origin.y, 0);
}

TEST_F(ListViewClassTest, ColumnsWiderThanTheClientScrollAcrossWithTheHeader) {
  List();
  AddColumn(u"Name", 200);
  AddColumn(u"Size", 200);
  // The columns add up to 400, more than the 240 the list spans, so the bar must show.
  EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL);
  // Across, the scroll position counts pixels, not columns.
  SendMessageW(list, LVM_SCROLL, 30, 0);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 30);
  RECT header;
  GetWindowRect(Header(), &header);
  RECT client;
  GetWindowRect(list, &client);
  // The header is a window of its own and has to be shifted with the rows: its left edge, taken
  // into the list's client area, lies 30 to the left of it.
  POINT at{header.left, header.top};
  ScreenToClient(list, &at);
  EXPECT_EQ(at.x, -30);
}

TEST_F(ListViewClassTest, TheHeaderTellsClicksAndDividerDrags) {
  List();
  AddColumn(u"Name", 80);
  AddColumn(u"Size", 50);
  RECT section{};
  SendMessageW(Header(), HDM_GETITEMRECT, 1, LPARAM(&section));
  // Ten pixels into the section keeps the press clear of the divider at its left edge.
  ClickAt(Header(), {section.left + 10, section.bottom / 2});
  EXPECT_EQ(clickedColumn, 1);
  // Column 0 is 80 wide, so x 80 is the divider between the two. Dragging it 25 to the right
  // widens column 0 to 105.
  const POINT grab = OnScreen(Header(), {80, section.bottom / 2});
  vxheadless::PressButton(grab);
  vxheadless::MoveMouse({grab.x + 25, grab.y});
  vxheadless::ReleaseButton({grab.x + 25, grab.y});
  vxheadless::PumpMessages();
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 105);
  EXPECT_EQ(clickedColumn, 1) << "a drag is no click";
  // Asked again because the drag has moved the second section along.
  SendMessageW(Header(), HDM_GETITEMRECT, 1, LPARAM(&section));
  EXPECT_EQ(section.left, 105);
  HDHITTESTINFO hit;
  hit.pt = {section.left + 10, 2};
  EXPECT_EQ(SendMessageW(Header(), HDM_HITTEST, 0, LPARAM(&hit)), 1);
  EXPECT_EQ(hit.flags, HHT_ONHEADER);
  // The sections end at 105 + 50 = 155, so 500 lies past them all.
  hit.pt = {500, 2};
  EXPECT_EQ(SendMessageW(Header(), HDM_HITTEST, 0, LPARAM(&hit)), -1);
}

TEST_F(ListViewClassTest, DeletionIsToldItemByItemUnlessRefused) {
  List();
  for (const char16_t* name : {u"a", u"b"}) AddItem(name);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  // The whole log is compared, so the two insertions must have sent nothing.
  EXPECT_EQ(codes, (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
  for (const char16_t* name : {u"a", u"b"}) AddItem(name);
  codes.clear();
  // A nonzero answer here only stops the notices for single items. The items are deleted all the
  // same, and the count drops to 0.
  onNotify = [](const NMLISTVIEW& info) -> LRESULT { return info.hdr.code == LVN_DELETEALLITEMS; };
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(codes, (std::vector<UINT>{LVN_DELETEALLITEMS}));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
}

}  // namespace
