/*
 * Tests the list box window class: sorting, selection in its single, multiple and extended forms,
 * searching, owner drawing and scrolling. Lists are filled by messages and then worked by clicks
 * and keys aimed at item rectangles that the list itself reports. Results come from LB_ queries
 * and from the notifications logged by the host. Owner-draw tests install a host handler before
 * the list exists, since measuring can start at creation, and remove it before their locals go.
 * The clock matters twice: it separates clicks, and it ends a typed search.
 */
#include <vector>

#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

class ListBoxClassTest : public ControlTest {
 protected:
  HWND List(DWORD style, std::initializer_list<const char16_t*> items = {}) {
    // LBS_NOTIFY makes the list report to its parent, and LBS_NOINTEGRALHEIGHT keeps the height at
    // exactly 100, which tests of positions count on.
    const HWND list = Control(u"ListBox", style | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, {10, 10, 160, 110});
    for (const char16_t* item : items) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return list;
  }
  static std::u16string Item(HWND list, int index) {
    WCHAR buffer[64] = {};
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  static POINT ItemPoint(HWND list, int index) {
    RECT r;
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    // Five in from the left edge and halfway down the item, in client coordinates, so the point
    // holds for any item height.
    return POINT{r.left + 5, (r.top + r.bottom) / 2};
  }
  static std::vector<int> Selected(HWND list) {
    std::vector<int> items(64);
    const LRESULT n =
        SendMessageW(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    // A negative answer is an error and gives an empty vector. At most 64 selected items are read.
    items.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return items;
  }
  void ClickItem(HWND list, int index) {
    // Clicks on the same item in turn must not merge into a double click.
    vxclock::Advance(1000 * 1000);
    ClickAt(list, ItemPoint(list, index));
  }
  static const std::initializer_list<const char16_t*> kFruit;
};

// An initializer_list only points at its array. Being a static object initialised here, it keeps
// that array alive for the whole run.
const std::initializer_list<const char16_t*> ListBoxClassTest::kFruit = {u"pear", u"Apple", u"banana",
                                                                         u"apricot", u"blueberry"};

TEST_F(ListBoxClassTest, ASortedListPlacesStringsWithoutRegardToCase) {
  const HWND list = List(LBS_SORT, kFruit);
  const std::u16string expected[] = {u"Apple", u"apricot", u"banana", u"blueberry", u"pear"};
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Item(list, i), expected[i]);
  // "Banana" equals "banana" at index 2 when case is ignored and goes in behind it, at 3.
  EXPECT_EQ(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Banana")), 3)
      << "after equal strings";
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zz")), 0)
      << "insert does not sort";
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 99, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
  EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 0, 0), 2);
  // The answer is the number of items left: five, plus "Banana" and "zz", less the one deleted,
  // makes 6.
  EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 0, 0), 6);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxClassTest, AClickSelectsAnItemAndKeysMoveTheSelection) {
  const HWND list = List(0, kFruit);
  ClickItem(list, 2);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Notifications(list, LBN_SELCHANGE), 1);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(Notifications(list, LBN_SETFOCUS), 1);
  Press(VK_DOWN);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
  Press(VK_HOME);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  Press(VK_END);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4);
  Press(VK_DOWN);
  // The click, Down, Home and End made one change each. The last Down finds the selection at the
  // end already and reports nothing.
  EXPECT_EQ(Notifications(list, LBN_SELCHANGE), 4) << "no change at the end";
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(Notifications(list, LBN_SELCHANGE), 4) << "a program's selection is not told";
  // An index of -1 clears the selection. LB_ERR is the expected answer to that, not a sign that it
  // failed.
  EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxClassTest, ADoubleClickIsTold) {
  const HWND list = List(0, kFruit);
  vxclock::Advance(1000 * 1000);
  const POINT p = OnScreen(list, ItemPoint(list, 1));
  // No clock step between the two clicks, so the second completes a double click.
  vxheadless::Click(p);
  vxheadless::Click(p);
  vxheadless::PumpMessages();
  EXPECT_EQ(Notifications(list, LBN_DBLCLK), 1);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxClassTest, MultipleSelectionTogglesEachClickedItem) {
  const HWND list = List(LBS_MULTIPLESEL, kFruit);
  ClickItem(list, 1);
  ClickItem(list, 3);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  ClickItem(list, 1);
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1);
  // The arrow moves the caret alone, from the item clicked last to item 0, and Space then toggles
  // that item. Item 3 stays selected throughout.
  Press(VK_UP);
  Press(VK_SPACE);
  EXPECT_EQ(Selected(list), (std::vector<int>{0, 3})) << "the caret moved up from item 1";
  // An item index of -1 addresses the whole list, so all five become selected.
  SendMessageW(list, LB_SETSEL, TRUE, -1);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 5);
  // LB_SETCURSEL is for single-selection lists and fails here.
  EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxClassTest, ExtendedSelectionTakesRangesWithShiftAndSinglesWithControl) {
  const HWND list = List(LBS_EXTENDEDSEL, kFruit);
  ClickItem(list, 1);
  // The key stays down until ClickItem has pumped its messages, so the click is handled as a Shift
  // click. It takes the range from the item clicked before, 1 to 3.
  vxheadless::KeyDown(VK_SHIFT);
  ClickItem(list, 3);
  vxheadless::KeyUp(VK_SHIFT);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
  vxheadless::KeyDown(VK_CONTROL);
  ClickItem(list, 2);
  vxheadless::KeyUp(VK_CONTROL);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  // Without a modifier the click drops the earlier selection and sets the start for the Shift+Up
  // that follows, which gives 3 and 4.
  ClickItem(list, 4);
  EXPECT_EQ(Selected(list), (std::vector<int>{4}));
  WithKey(VK_SHIFT, VK_UP);
  EXPECT_EQ(Selected(list), (std::vector<int>{3, 4}));
}

struct FindCase {
  UINT message;
  // The search begins with the item after this one, and -1 begins at the first.
  int start;
  const char16_t* text;
  LRESULT expected;
};

TEST_F(ListBoxClassTest, FindingMatchesPrefixesOrWholeStringsFromAfterTheStart) {
  const HWND list = List(LBS_SORT, kFruit);  // Apple apricot banana blueberry pear
  // From 3 the search for "b" passes pear, wraps round and finds banana at 2. Both messages ignore
  // case, and the exact one refuses a mere prefix such as "app".
  const FindCase cases[] = {
      {LB_FINDSTRING, -1, u"b", 2},
      {LB_FINDSTRING, 2, u"b", 3},
      {LB_FINDSTRING, 3, u"b", 2},
      {LB_FINDSTRING, -1, u"AP", 0},
      {LB_FINDSTRING, -1, u"kiwi", LB_ERR},
      {LB_FINDSTRINGEXACT, -1, u"apple", 0},
      {LB_FINDSTRINGEXACT, -1, u"app", LB_ERR},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(SendMessageW(list, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
              c.expected)
        << std::hex << c.message << " " << std::dec << c.start;
  EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"pe")), 4);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4);
}

TEST_F(ListBoxClassTest, TypedLettersFindTheNextItemStartingWithThem) {
  const HWND list = List(LBS_SORT, kFruit);
  SetFocus(list);
  Type("b");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  // Typed soon after the b, so both letters form one prefix, which banana does not match.
  Type("l");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3) << "\"bl\" goes on to blueberry";
  // Lets the typed prefix lapse. The a is then looked for after blueberry, past pear and round to
  // Apple at 0.
  vxclock::Advance(2000 * 1000);
  Type("a");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "after a pause the search starts again";
  // Joins the a into "ap", which the current item already matches, so the selection stays.
  Type("p");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  vxclock::Advance(2000 * 1000);
  Type("a");
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "the same letter again goes to the next item";
}

// A copy of the fields to check, since the structure behind lParam belongs to the sender and is
// not to be kept after the message.
struct DrawnItem {
  UINT itemID;
  UINT itemState;
  RECT rect;
  ULONG_PTR data;
};

TEST_F(ListBoxClassTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent) {
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<DrawnItem> drawn;
  Handler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Gives items 0, 1 and 2 the heights 10, 15 and 20, so their tops fall at 0, 10 and 25, as
      // checked below.
      m->itemHeight = 10 + 5 * m->itemID;
      measured.push_back(*m);
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(d->CtlType, ODT_LISTBOX);
      drawn.push_back({d->itemID, d->itemState, d->rcItem, d->itemData});
      return TRUE;
    }
    return std::nullopt;
  };
  const HWND list = List(LBS_OWNERDRAWVARIABLE);
  // Without LBS_HASSTRINGS the list stores lParam itself as the item's data instead of reading it
  // as a string.
  for (LPARAM data : {100, 200, 300}) SendMessageW(list, LB_ADDSTRING, 0, data);
  ASSERT_EQ(measured.size(), 3u);
  EXPECT_EQ(measured[2].itemData, 300u);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 2, 0), 20);
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  UpdateWindow(host_);
  // The three items are 45 high together and fit in the list, so one paint draws each once and in
  // order.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, ODS_SELECTED);
  EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(drawn[1].rect.top, 10);
  EXPECT_EQ(drawn[2].rect.top, 25);
  EXPECT_EQ(drawn[2].data, 300u);
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 200), 1)
      << "owner data compare by value";
  Handler() = nullptr;
}

TEST_F(ListBoxClassTest, AFixedOwnerDrawnListAsksForItsItemHeightOnce) {
  int asked = 0;
  Handler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_MEASUREITEM) return std::nullopt;
    ++asked;
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 24;
    return TRUE;
  };
  // The handler is already in place because a fixed-height list asks for its height while it is
  // being created. The two strings added afterwards cause no further question.
  const HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {u"a", u"b"});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 24);
  EXPECT_EQ(Item(list, 1), u"b");
  // With items 24 high, y = 30 falls into item 1. The items end at 48, so y = 90 is inside the
  // list but on no item, which the high word of the answer reports as 1.
  EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 30)), 1);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 90)))), 1)
      << "below the last item";
  Handler() = nullptr;
}

TEST_F(ListBoxClassTest, TheTopIndexFollowsTheScrollBarAndTheSelection) {
  const HWND list = List(WS_VSCROLL);
  for (int i = 0; i < 30; ++i) {
    const std::u16string text = u"item " + std::u16string(1, char16_t(u'A' + i));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  EXPECT_EQ(SendMessageW(list, LB_SETTOPINDEX, 5, 0), LB_OKAY);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 5);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 5);
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 6);
  // The down arrow at the bottom of the window's own scroll bar.
  RECT client;
  GetClientRect(list, &client);
  vxclock::Advance(1000 * 1000);
  // The scroll bar lies outside the client area, so 8 beyond its right edge hits the bar, and 4
  // above the bottom hits the arrow. The top index goes from 6 to 7.
  vxheadless::Click(OnScreen(list, POINT{client.right + 8, client.bottom - 4}));
  vxheadless::PumpMessages();
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 7);
  // Selecting an item that is out of view scrolls the list to show it, here back to the top and
  // then down to the last item.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessageW(list, LB_SETCURSEL, 29, 0);
  RECT last;
  SendMessageW(list, LB_GETITEMRECT, 29, reinterpret_cast<LPARAM>(&last));
  EXPECT_LE(last.bottom, client.bottom);
  EXPECT_GE(last.top, 0);
}

TEST_F(ListBoxClassTest, WithoutNoIntegralHeightOnlyWholeItemsShow) {
  // Calls Control directly, because List would add LBS_NOINTEGRALHEIGHT, the very style under
  // test.
  const HWND whole = Control(u"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {10, 10, 100, 10 + 47});
  const HWND free = Control(u"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            {110, 10, 200, 57}, u"", 8);
  const LRESULT itemHeight = SendMessageW(whole, LB_GETITEMHEIGHT, 0, 0);
  RECT r;
  GetClientRect(whole, &r);
  EXPECT_EQ(r.bottom % itemHeight, 0);
  // Rounding down to whole items may take off less than one item's height from the 47 asked for.
  EXPECT_GT(r.bottom, 47 - itemHeight);
  GetClientRect(free, &r);
  EXPECT_EQ(r.bottom, 47);
}

TEST_F(ListBoxClassTest, ItemDataStaysWithItsItem) {
  const HWND list = List(LBS_SORT, {u"b", u"c"});
  SendMessageW(list, LB_SETITEMDATA, 0, 42);
  // "a" sorts in front and pushes "b" from 0 to 1, and the 42 has to move along with it.
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a"));
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 42);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 9, 0), LB_ERR);
}

}  // namespace
