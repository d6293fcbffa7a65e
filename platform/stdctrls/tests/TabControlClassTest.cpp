// The tab control and its up-down scroller: tab places for each side, the
// page area both ways, selection by click with the parent's veto, items
// kept in order, and the scroller that comes and goes with the row's fit.
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class TabControlClassTest : public ControlTest {
 protected:
  // Tabs go in at 0, 1, 2 in the order of the captions. The first one becomes the selected tab as
  // it is inserted.
  HWND Tabs(DWORD style, RECT r, std::initializer_list<const char16_t*> captions) {
    const HWND tabs = Control(kTabControlClassName, style, r);
    int i = 0;
    for (const char16_t* caption : captions) {
      std::u16string text = caption;
      TCITEMW item;
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(i++), LPARAM(&item));
    }
    return tabs;
  }
  // Stays all zero if the control fills nothing in.
  static RECT ItemRect(HWND tabs, int i) {
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(i), LPARAM(&r));
    return r;
  }
  static std::u16string ItemText(HWND tabs, int i) {
    WCHAR buffer[32] = {};
    TCITEMW item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 32;
    SendMessageW(tabs, TCM_GETITEMW, WPARAM(i), LPARAM(&item));
    return buffer;
  }
  // Looks among the control's direct children and gives 0 when there is no scroller.
  static HWND Scroller(HWND tabs) { return FindWindowExW(tabs, 0, kUpDownClassName, nullptr); }
  // Records the notification codes the host gets; `veto` answers SELCHANGING.
  void WatchNotifications(bool veto) {
    // The veto is copied into the lambda, so changing it takes another call, which replaces the
    // handler. A nonzero answer to TCN_SELCHANGING keeps the old selection; the code is logged
    // either way.
    Handler() = [this, veto](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_NOTIFY) return std::nullopt;
      const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
      codes.push_back(code);
      return code == TCN_SELCHANGING && veto ? 1 : 0;
    };
  }
  std::vector<UINT> codes;
};

TEST_F(TabControlClassTest, TabsStandOnTheSideTheStyleNames) {
  const struct {
    DWORD style;
    bool vertical;
    bool farSide;
  } kCases[] = {{0, false, false},
                {TCS_BOTTOM, false, true},
                {TCS_VERTICAL, true, false},
                {TCS_VERTICAL | TCS_RIGHT, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.style);
    const HWND tabs = Tabs(c.style, {0, 0, 200, 150}, {u"One", u"Two", u"Three"});
    const RECT a = ItemRect(tabs, 0);
    const RECT b = ItemRect(tabs, 1);
    if (c.vertical) {
      EXPECT_EQ(a.bottom, b.top) << "stacked downwards";
      EXPECT_EQ(a.left, b.left);
      // The row stands 2 pixels in from its side: at 2 on the near side, at 200 - 2 = 198 on the
      // far one. For rows across the top or bottom the far edge is 150 - 2 = 148.
      EXPECT_EQ(c.farSide ? a.right : a.left, c.farSide ? 198 : 2);
    } else {
      EXPECT_EQ(a.right, b.left) << "side by side";
      EXPECT_EQ(a.top, b.top);
      EXPECT_EQ(c.farSide ? a.bottom : a.top, c.farSide ? 148 : 2);
    }
    // The page area lies on the other side of the row and maps back exactly.
    RECT page{0, 0, 200, 150};
    // FALSE turns the control's rectangle into the page area, TRUE turns a page area back into the
    // control's rectangle. Going both ways must lose no pixel to the margins or the row.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, LPARAM(&page));
    if (c.vertical)
      EXPECT_TRUE(c.farSide ? page.right < a.left : page.left > a.right);
    else
      EXPECT_TRUE(c.farSide ? page.bottom < a.top : page.top > a.bottom);
    SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, LPARAM(&page));
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.right, 200);
    EXPECT_EQ(page.bottom, 150);
    DestroyWindow(tabs);
  }
}

TEST_F(TabControlClassTest, AClickSelectsUnlessTheParentRefuses) {
  const HWND tabs = Tabs(0, {0, 0, 200, 150}, {u"One", u"Two"});
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0) << "the first tab is selected on insertion";
  const RECT second = ItemRect(tabs, 1);
  WatchNotifications(true);
  ClickAt(tabs, {second.left + 3, second.top + 3});
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  // A refused change ends there: TCN_SELCHANGE is never sent.
  EXPECT_EQ(codes, std::vector<UINT>{TCN_SELCHANGING});
  codes.clear();
  WatchNotifications(false);
  // Time passes so that the second click on the same spot stands apart from the first.
  vxheadless::AdvanceTime(1000);
  ClickAt(tabs, {second.left + 3, second.top + 3});
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  TCHITTESTINFO hit;
  hit.pt = {second.left + 1, second.top + 1};
  EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, LPARAM(&hit)), 1);
  // This point is in the page area, below the row, so no tab is hit.
  hit.pt = {100, 100};
  EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, LPARAM(&hit)), -1);
  EXPECT_EQ(hit.flags, TCHT_NOWHERE);
}

TEST_F(TabControlClassTest, InsertingAndDeletingKeepTheOrderAndTheSelectedItem) {
  const HWND tabs = Tabs(0, {0, 0, 300, 100}, {u"A", u"C"});
  // Selects C at index 1. The selection follows the item, not the index: B put in at 1 moves it to
  // 2, and deleting A brings it back to 1.
  SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
  std::u16string b = u"B";
  TCITEMW item;
  item.mask = TCIF_TEXT;
  item.pszText = b.data();
  EXPECT_EQ(SendMessageW(tabs, TCM_INSERTITEMW, 1, LPARAM(&item)), 1);
  EXPECT_EQ(ItemText(tabs, 0) + ItemText(tabs, 1) + ItemText(tabs, 2), u"ABC");
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2) << "still C";
  EXPECT_TRUE(SendMessageW(tabs, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1) << "still C";
  // Indices past the last tab are refused without touching the row; for TCM_SETCURSEL the refusal
  // is -1.
  EXPECT_FALSE(SendMessageW(tabs, TCM_DELETEITEM, 5, 0));
  EXPECT_FALSE(SendMessageW(tabs, TCM_GETITEMRECT, 5, LPARAM(&item)));
  EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 9, 0), -1);
  SendMessageW(tabs, TCM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
  // With no tabs left there is no selection.
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), -1);
}

TEST_F(TabControlClassTest, ARowThatDoesNotFitGetsAScrollerThatMovesIt) {
  // Four captions don't fit in 120 pixels, which is what brings the scroller up.
  const HWND tabs = Tabs(0, {0, 0, 120, 100}, {u"First", u"Second", u"Third", u"Fourth"});
  const HWND scroller = Scroller(tabs);
  ASSERT_NE(scroller, 0u);
  const int before = ItemRect(tabs, 1).left;
  RECT box;
  GetClientRect(scroller, &box);
  // Four pixels from the right end lies on the arrow that moves the row forward.
  const POINT right{box.right - 4, box.bottom / 2};
  vxheadless::MoveMouse(OnScreen(scroller, right));
  vxheadless::PressButton(OnScreen(scroller, right));
  // The press has to be handled before the capture can be checked, and the release likewise.
  vxheadless::PumpMessages();
  EXPECT_EQ(GetCapture(), scroller) << "held while pressed";
  vxheadless::ReleaseButton(OnScreen(scroller, right));
  vxheadless::PumpMessages();
  EXPECT_EQ(GetCapture(), 0u);
  // The row moves by a whole tab: the second now begins at 2, where the first one stood.
  EXPECT_EQ(ItemRect(tabs, 1).left, 2) << "the second tab starts the row";
  EXPECT_LT(ItemRect(tabs, 0).right, before);
  SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
  EXPECT_EQ(ItemRect(tabs, 0).left, 2) << "selecting a hidden tab brings it back";
  // At 310 wide all four tabs fit, so the scroller window itself is removed.
  MoveWindow(tabs, 0, 0, 310, 100, TRUE);
  EXPECT_EQ(Scroller(tabs), 0u) << "gone once everything fits";
}

TEST_F(TabControlClassTest, TheUpDownStepsInsideItsRange) {
  const HWND updown = Control(kUpDownClassName, UDS_HORZ, {0, 0, 40, 20});
  // The lower end goes in wParam and the upper one in lParam, so positions run from 0 to 2.
  SendMessageW(updown, UDM_SETRANGE32, 0, 2);
  SendMessageW(updown, UDM_SETPOS32, 0, 9);
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 2) << "clamped";
  int low = -1, high = -1;
  // Both ends come back through pointers; starting them at -1 shows that they were written.
  SendMessageW(updown, UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 2);
  // The control is 40 wide with its arrows side by side: x 35 falls on the one that steps up, x 5
  // on the one that steps down.
  ClickAt(updown, {35, 10});
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 2) << "no step past the end";
  vxheadless::AdvanceTime(1000);
  ClickAt(updown, {5, 10});
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 1);
  int told = -1;
  // Keeps the position from the last message this control sent. The high word carries it, so after
  // the step down from 2 the parent has been told 1.
  for (const LoggedMessage& m : Log())
    if (m.message == WM_HSCROLL && HWND(m.lParam) == updown) told = HIWORD(DWORD(m.wParam));
  EXPECT_EQ(told, 1);
}

}  // namespace
