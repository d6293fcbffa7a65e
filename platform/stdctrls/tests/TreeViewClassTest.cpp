// The tree view: items kept in order under their parents, expansion by
// button and keys with the parent's veto and lazy filling, selection with
// its notifications, deletion told children first, stale handles, and the
// window's scroll bars following the rows.
#include "platform/stdctrls/tests/ControlTestSupport.h"

namespace {

// The fixture plays the tree's parent window. Each WM_NOTIFY is logged in codes, and deletions in
// deleted as well, before onNotify may answer, so a test sees what was sent even when its own
// handler refuses it or makes further requests.
class TreeViewClassTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    tree = Control(kTreeViewClassName, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, {10, 10, 210, 210});
    Handler() = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_NOTIFY) return std::nullopt;
      const auto* info = reinterpret_cast<const NMTREEVIEWW*>(lParam);
      codes.push_back(info->hdr.code);
      // For TVN_DELETEITEMW the item going away is in itemOld, not itemNew. Only the handle's
      // value is kept, to be compared later; it no longer names an item once the deletion is done.
      if (info->hdr.code == TVN_DELETEITEMW) deleted.push_back(info->itemOld.hItem);
      if (onNotify) return onNotify(*info);
      return 0;
    };
  }
  // Returns 0 when the insertion is refused. Passing 1 for children claims children that do not
  // exist yet, which gives the item a button and lets a test fill it during expansion. The text is
  // copied because pszText points to writable characters.
  HTREEITEM Add(HTREEITEM parent, const char16_t* text, HTREEITEM after = TVI_LAST, int children = 0) {
    std::u16string caption = text;
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    insert.item.pszText = caption.data();
    insert.item.cChildren = children;
    return HTREEITEM(SendMessageW(tree, TVM_INSERTITEMW, 0, LPARAM(&insert)));
  }
  // The item may be left out for relations that start from no item, such as TVGN_ROOT, TVGN_CARET
  // and TVGN_FIRSTVISIBLE.
  HTREEITEM Next(WPARAM relation, HTREEITEM item = 0) const {
    return HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, relation, LPARAM(item)));
  }
  std::u16string TextOf(HTREEITEM item) const {
    WCHAR buffer[32] = {};
    TVITEMW query;
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = buffer;
    query.cchTextMax = 32;
    return SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&query)) ? std::u16string(buffer) : u"<none>";
  }
  // Lists one level only, in sibling order, with a space after each caption: children a and b give
  // "a b ", and no children give an empty string. A parent of 0 stands for the top level.
  std::u16string Children(HTREEITEM parent) const {
    std::u16string all;
    for (HTREEITEM i = parent == 0 ? Next(TVGN_ROOT) : Next(TVGN_CHILD, parent); i != 0;
         i = Next(TVGN_NEXT, i))
      all += TextOf(i) + u" ";
    return all;
  }
  // The message takes the item's handle inside the very RECT it fills, so the handle must be
  // stored before sending. With label true the answer covers the caption alone, otherwise the
  // whole row.
  RECT Rect(HTREEITEM item, bool label) const {
    RECT r{};
    SetItemInRect(r, item);
    SendMessageW(tree, TVM_GETITEMRECT, label, LPARAM(&r));
    return r;
  }
  void ClickLabel(HTREEITEM item) const {
    const RECT r = Rect(item, true);
    ClickAt(tree, {r.left + 2, (r.top + r.bottom) / 2});
  }
  // The button is centred half an indent left of the label: with an indent of 20 and a label
  // starting at 40, the click lands at x = 30.
  void ClickButton(HTREEITEM item) const {
    const RECT r = Rect(item, true);
    const int indent = int(SendMessageW(tree, TVM_GETINDENT, 0, 0));
    ClickAt(tree, {r.left - indent / 2, (r.top + r.bottom) / 2});
  }
  bool Expanded(HTREEITEM item) const {
    TVITEMW query;
    query.mask = TVIF_STATE;
    query.hItem = item;
    // The mask narrows the returned state to this one bit, so any nonzero state means expanded.
    query.stateMask = TVIS_EXPANDED;
    SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&query));
    return query.state != 0;
  }

  HWND tree = 0;
  std::vector<UINT> codes;
  std::vector<HTREEITEM> deleted;
  // Its answer goes back to the tree, where nonzero refuses an expansion or a selection change.
  // While it is unset the answer is 0, which lets both go ahead.
  std::function<LRESULT(const NMTREEVIEWW&)> onNotify;
};

TEST_F(TreeViewClassTest, ItemsKeepTheirPlaceUnderTheirParent) {
  const HTREEITEM b = Add(TVI_ROOT, u"b");
  // The order builds up as b, then a b, then a b c with c placed after b, then a b c d.
  Add(TVI_ROOT, u"a", TVI_FIRST);
  Add(TVI_ROOT, u"c", b);
  Add(TVI_ROOT, u"d");
  EXPECT_EQ(Children(0), u"a b c d ");
  // Sorting ignores case: by character code Kiwi and Mango would both come before apple.
  Add(b, u"Kiwi", TVI_SORT);
  Add(b, u"apple", TVI_SORT);
  Add(b, u"Mango", TVI_SORT);
  EXPECT_EQ(Children(b), u"apple Kiwi Mango ");
  EXPECT_EQ(Next(TVGN_PARENT, Next(TVGN_CHILD, b)), b);
  EXPECT_EQ(Next(TVGN_PREVIOUS, b), Next(TVGN_ROOT));
  // Four items at the top level and three under b.
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 7);
}

TEST_F(TreeViewClassTest, UnknownHandlesAreRefused) {
  const HTREEITEM gone = Add(TVI_ROOT, u"gone");
  SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(gone));
  // A handle that was valid once, one never handed out, and null.
  for (HTREEITEM bad : {gone, HTREEITEM(12345), HTREEITEM(0)}) {
    SCOPED_TRACE(bad);
    // Null is swapped for a made-up handle because a null parent means the top level, where the
    // insertion would succeed.
    EXPECT_EQ(Add(bad == 0 ? HTREEITEM(777) : bad, u"x"), 0u);
    EXPECT_EQ(TextOf(bad), u"<none>");
    EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(bad)));
    EXPECT_EQ(SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(bad == 0 ? HTREEITEM(777) : bad)), FALSE);
    RECT r{};
    SetItemInRect(r, bad);
    EXPECT_FALSE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&r)));
  }
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeViewClassTest, TheButtonExpandsAndCollapses) {
  const HTREEITEM folder = Add(TVI_ROOT, u"folder");
  // The folder was added without claiming children; the inserted child is what gives it a button
  // to click.
  const HTREEITEM inner = Add(folder, u"inner");
  const HTREEITEM after = Add(TVI_ROOT, u"after");
  // While the folder is closed, the next visible row skips its child.
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, folder), after);
  ClickButton(folder);
  EXPECT_TRUE(Expanded(folder));
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, folder), inner);
  EXPECT_EQ(Rect(after, false).top, Rect(inner, false).bottom);
  // The exact list also shows that a click on the button sends neither selection notifications nor
  // NM_CLICK.
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
  ClickButton(folder);
  EXPECT_FALSE(Expanded(folder));
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, folder), after);
  EXPECT_EQ(Next(TVGN_CARET), 0u) << "the button does not select";
}

TEST_F(TreeViewClassTest, TheParentFillsAnItemWhenItOpensOrRefuses) {
  const HTREEITEM lazy = Add(TVI_ROOT, u"lazy", TVI_LAST, 1);
  const HTREEITEM empty = Add(TVI_ROOT, u"empty", TVI_LAST, 1);
  const HTREEITEM locked = Add(TVI_ROOT, u"locked", TVI_LAST, 1);
  // The child is inserted while the expansion is still being asked about, so the tree has to look
  // for children again after the answer. Only locked gets a nonzero answer; empty is allowed to
  // open but gains nothing.
  onNotify = [&](const NMTREEVIEWW& info) -> LRESULT {
    if (info.hdr.code != TVN_ITEMEXPANDINGW) return 0;
    if (info.itemNew.hItem == lazy) Add(lazy, u"filled");
    return info.itemNew.hItem == locked;
  };
  EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(lazy)));
  EXPECT_EQ(Children(lazy), u"filled ");
  EXPECT_TRUE(Expanded(lazy));
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(empty));
  TVITEMW query;
  query.mask = TVIF_CHILDREN;
  query.hItem = empty;
  SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&query));
  EXPECT_EQ(query.cChildren, 0) << "an item found empty loses its button";
  EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(locked)));
  EXPECT_FALSE(Expanded(locked));
}

TEST_F(TreeViewClassTest, ClickAndKeysSelectWithTheParentsConsent) {
  const HTREEITEM one = Add(TVI_ROOT, u"one");
  const HTREEITEM child = Add(one, u"child");
  const HTREEITEM two = Add(TVI_ROOT, u"two");
  ClickLabel(one);
  EXPECT_EQ(Next(TVGN_CARET), one);
  // The selection has already changed by the time the click itself is reported.
  EXPECT_EQ(codes, (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW, NM_CLICK}));
  const struct {
    int vk;
    HTREEITEM selected;
    // The steps build on each other. Right first opens one and then enters it, Down and Up move
    // along the visible rows, and Left first climbs to the parent and then closes it.
    bool expanded;
  } kSteps[] = {{VK_RIGHT, one, true}, {VK_RIGHT, child, true}, {VK_DOWN, two, true},
                {VK_UP, child, true},  {VK_LEFT, one, true},    {VK_LEFT, one, false}};
  for (const auto& step : kSteps) {
    Press(step.vk);
    EXPECT_EQ(Next(TVGN_CARET), step.selected) << step.vk;
    EXPECT_EQ(Expanded(one), step.expanded) << step.vk;
  }
  onNotify = [](const NMTREEVIEWW& info) -> LRESULT { return info.hdr.code == TVN_SELCHANGINGW; };
  ClickLabel(two);
  EXPECT_EQ(Next(TVGN_CARET), one);
  // The veto holds for a selection made by message as well as by mouse, and the message reports it
  // as FALSE.
  EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(two)));
}

TEST_F(TreeViewClassTest, SelectingOpensTheWayToTheItem) {
  const HTREEITEM top = Add(TVI_ROOT, u"top");
  const HTREEITEM middle = Add(top, u"middle");
  const HTREEITEM deep = Add(middle, u"deep");
  EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(deep)));
  EXPECT_TRUE(Expanded(top));
  EXPECT_TRUE(Expanded(middle));
  EXPECT_EQ(Next(TVGN_CARET), deep);
  // The selection sits two levels down, yet it moves to the item being collapsed and not to
  // middle, which is hidden too.
  SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, LPARAM(top));
  EXPECT_EQ(Next(TVGN_CARET), top) << "a hidden selection moves to the collapsed item";
}

TEST_F(TreeViewClassTest, DeletionTellsChildrenFirstAndDropsTheSelection) {
  const HTREEITEM parent = Add(TVI_ROOT, u"parent");
  const HTREEITEM a = Add(parent, u"a");
  const HTREEITEM b = Add(a, u"b");
  const HTREEITEM other = Add(TVI_ROOT, u"other");
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(b));
  SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(parent));
  // Children come before their parents all the way down, so each handle is reported while its
  // ancestors still exist.
  EXPECT_EQ(deleted, (std::vector<HTREEITEM>{b, a, parent}));
  EXPECT_EQ(Next(TVGN_CARET), 0u);
  EXPECT_EQ(Children(0), u"other ");
  deleted.clear();
  // A parent that deletes the item it is told of changes nothing.
  onNotify = [&](const NMTREEVIEWW& info) -> LRESULT {
    if (info.hdr.code == TVN_DELETEITEMW) SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(info.itemOld.hItem));
    return 0;
  };
  SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
  EXPECT_EQ(deleted.front(), other);
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}

// A parent window that, told of an item's deletion, deletes a branch
// holding it (the item's parent, an ancestor, every item) or gives the
// parent being deleted a child: the deletion under way finishes, the nested
// request is refused, and nothing is left behind.
TEST_F(TreeViewClassTest, ANestedDeletionOfTheBranchUnderWayIsRefused) {
  const struct {
    const char* what;
    int nested;        // 0 the parent, 1 the grandparent, 2 every item, 3 a new child of the parent
    bool deleteChild;  // the outer deletion: the child, else the parent
  } cases[] = {{"the parent while its child goes", 0, true},
               {"the grandparent while a grandchild goes", 1, true},
               {"every item while a child goes", 2, true},
               {"a child for the parent while it goes", 3, false},
               {"the parent again while it goes", 0, false}};
  for (const auto& c : cases) {
    // Each case starts from an empty tree. No handler is set at this point, so the clean-up sets
    // off no nested request.
    SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
    const HTREEITEM top = Add(TVI_ROOT, u"top");
    const HTREEITEM parent = Add(top, u"parent");
    const HTREEITEM child = Add(parent, u"child");
    const HTREEITEM sibling = Add(TVI_ROOT, u"sibling");
    std::vector<LRESULT> answers;
    onNotify = [&](const NMTREEVIEWW& info) -> LRESULT {
      // Only the first deletion notice makes a nested request; later ones find an answer stored
      // and do nothing.
      if (info.hdr.code != TVN_DELETEITEMW || !answers.empty()) return 0;
      const HTREEITEM nested[] = {parent, top, TVI_ROOT};
      // A refused insertion gives a null handle and a refused deletion gives FALSE, so a single 0
      // is the expected answer in every case.
      answers.push_back(c.nested == 3 ? LRESULT(Add(parent, u"late"))
                                      : SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(nested[c.nested])));
      return 0;
    };
    // The clean-up at the start of the case was logged too and must not count.
    deleted.clear();
    EXPECT_EQ(SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(c.deleteChild ? child : parent)), TRUE) << c.what;
    // The handler refers to variables of this pass of the loop, so it must not outlive it.
    onNotify = nullptr;
    EXPECT_EQ(answers, std::vector<LRESULT>{0}) << c.what;
    const std::vector<HTREEITEM> told =
        c.deleteChild ? std::vector<HTREEITEM>{child} : std::vector<HTREEITEM>{child, parent};
    EXPECT_EQ(deleted, told) << c.what;
    EXPECT_EQ(Children(0), u"top sibling ") << c.what;
    EXPECT_EQ(Children(top), c.deleteChild ? u"parent " : u"") << c.what;
    // Of the four items, deleting the child leaves three, and deleting the parent takes the child
    // along and leaves two.
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), c.deleteChild ? 3 : 2) << c.what;
    EXPECT_EQ(TextOf(sibling), u"sibling") << c.what;
  }
}

// An indent is held to what a control can show, the screen's width.
TEST_F(TreeViewClassTest, TheIndentIsHeldToTheScreen) {
  const HTREEITEM top = Add(TVI_ROOT, u"top");
  HTREEITEM deepest = top;
  for (int level = 0; level < 6; ++level) deepest = Add(deepest, u"deeper");
  // Selecting the deepest item opens all its ancestors, so the painting below has to place labels
  // at many times the indent.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(deepest));
  const struct {
    WPARAM given;
    LRESULT kept;
  } cases[] = {{40, 40}, {0, 11}, {800, 800}, {801, 800}, {WPARAM(-1), 800}, {WPARAM(1) << 40, 800}};
  for (const auto& c : cases) {
    SendMessageW(tree, TVM_SETINDENT, c.given, 0);
    EXPECT_EQ(SendMessageW(tree, TVM_GETINDENT, 0, 0), c.kept) << c.given;
    // Paints at once, so that each indent is also used for drawing and not merely stored.
    UpdateWindow(tree);
  }
}

TEST_F(TreeViewClassTest, TheScrollBarsFollowTheRows) {
  for (int i = 0; i < 40; ++i) Add(TVI_ROOT, u"row");
  EXPECT_TRUE(GetWindowLongW(tree, GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLongW(tree, GWL_STYLE) & WS_HSCROLL);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(tree, SB_VERT, &info);
  // The range counts rows from 0, so forty rows end at 39.
  EXPECT_EQ(info.nMax, 39);
  const int page = int(SendMessageW(tree, TVM_GETVISIBLECOUNT, 0, 0));
  EXPECT_EQ(int(info.nPage), page);
  SendMessageW(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  EXPECT_EQ(GetScrollPos(tree, SB_VERT), 10);
  // One scroll unit is one row, so the first visible row starts exactly at the top edge.
  EXPECT_EQ(Rect(Next(TVGN_FIRSTVISIBLE), false).top, 0);
  SendMessageW(tree, WM_VSCROLL, SB_BOTTOM, 0);
  // The last position still fills the page: with 12 rows visible it would be 28.
  EXPECT_EQ(GetScrollPos(tree, SB_VERT), 40 - page);
  Add(TVI_ROOT, u"a caption far too wide for the narrow tree view's client area");
  EXPECT_TRUE(GetWindowLongW(tree, GWL_STYLE) & WS_HSCROLL);
  SendMessageW(tree, TVM_DELETEITEM, 0, LPARAM(TVI_ROOT));
  EXPECT_FALSE(GetWindowLongW(tree, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(TreeViewClassTest, HitTestNamesThePart) {
  // Claiming a child gives the folder the button that one of the cases points at.
  const HTREEITEM folder = Add(TVI_ROOT, u"folder", TVI_LAST, 1);
  const RECT label = Rect(folder, true);
  const int indent = int(SendMessageW(tree, TVM_GETINDENT, 0, 0));
  const struct {
    POINT at;
    UINT flags;
  } kCases[] = {{{label.left + 1, label.top + 2}, TVHT_ONITEMLABEL},
                {{label.right + 5, label.top + 2}, TVHT_ONITEMRIGHT},
                {{label.left - indent / 2, label.top + 2}, TVHT_ONITEMBUTTON},
                {{label.left + 1, label.bottom + 40}, TVHT_NOWHERE}};
  for (const auto& c : kCases) {
    TVHITTESTINFO hit;
    hit.pt = c.at;
    SendMessageW(tree, TVM_HITTEST, 0, LPARAM(&hit));
    EXPECT_EQ(hit.flags, c.flags) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
