// The VCL tree view: nodes made before and after the window agree with the
// window's items, a handler fills a node as it opens or refuses, selection
// follows clicks and code, deletion is told children first, and a remade
// window keeps nodes, expansion and selection.
#include "platform/vcl/controls/lists/TreeView.h"

#include "testsupport/platform/KitTestSupport.h"

namespace {

// Puts one tree view on the test form. The helpers ask the window itself through messages, so a
// test can compare what the window holds with what the node objects say.
class TreeViewTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    tree = Place<TTreeView>(form.get(), 10, 10, 200, 150);
  }
  // Every item of the window in display order, as "text" or "text+" when
  // expanded, with a "/" before each deeper level.
  std::string WindowItems() {
    std::string all;
    Walk(HTREEITEM(tree->Perform(TVM_GETNEXTITEM, TVGN_ROOT, 0)), "", all);
    return all;
  }
  // The loop follows siblings and the recursion goes down to the children, so a parent comes
  // before its children. Children of a collapsed item are listed too, since the walk follows the
  // item tree and not what is visible.
  void Walk(HTREEITEM item, const std::string& prefix, std::string& all) {
    for (; item != 0; item = HTREEITEM(tree->Perform(TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item)))) {
      WCHAR buffer[32] = {};
      TVITEMW query;
      query.mask = TVIF_TEXT | TVIF_STATE;
      query.hItem = item;
      query.pszText = buffer;
      query.cchTextMax = 32;
      // Only the expanded bit is asked for, so a nonzero state means the item is open.
      query.stateMask = TVIS_EXPANDED;
      tree->Perform(TVM_GETITEMW, 0, LPARAM(&query));
      // Each wide character is narrowed to one char, which suits the plain ASCII texts of these
      // tests.
      all += prefix + std::string(buffer, buffer + std::char_traits<char16_t>::length(buffer)) +
             (query.state ? "+" : "") + " ";
      Walk(HTREEITEM(tree->Perform(TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(item))), prefix + "/", all);
    }
  }
  void ClickNode(TTreeNode* node) {
    RECT r{};
    // TVM_GETITEMRECT reads the item's handle from the start of the same rectangle it then fills.
    // TRUE asks for the text's rectangle only, so the click lands on the label and not on the
    // expand button.
    SetItemInRect(r, node->ItemId());
    tree->Perform(TVM_GETITEMRECT, TRUE, LPARAM(&r));
    ClickAt(tree, {r.left + 2, (r.top + r.bottom) / 2});
  }

  TTreeView* tree = nullptr;
};

TEST_F(TreeViewTest, NodesMadeBeforeAndAfterTheWindowAgree) {
  TTreeNode* b = tree->Items()->Add(nullptr, "b");
  tree->Items()->AddFirst(nullptr, "a");
  tree->Items()->AddChild(b, "b2");
  tree->Items()->AddChildFirst(b, "b1");
  ShowForm();
  EXPECT_EQ(WindowItems(), "a b /b1 /b2 ");
  // The first argument of Add names a sibling, so c becomes a top-level node after b and not a
  // child of it.
  tree->Items()->Add(b, "c");
  b->Item(1)->SetText("B2");
  b->Expand(false);
  EXPECT_EQ(WindowItems(), "a b+ /b1 /B2 c ");
  EXPECT_EQ(tree->Items()->Count(), 5);
  // Item counts through all levels in display order: a, b, b1, B2, c puts B2 at 3. An index on a
  // node, as in b->Item(1), counts only its own children.
  EXPECT_EQ(tree->Items()->Item(3)->Text(), "B2");
  EXPECT_EQ(b->Item(1)->Level(), 1);
  EXPECT_EQ(b->GetNextSibling()->Text(), "c");
  EXPECT_EQ(b->GetPrevSibling()->Text(), "a");
}

TEST_F(TreeViewTest, AHandlerFillsANodeAsItOpensOrRefuses) {
  TTreeNode* lazy = tree->Items()->Add(nullptr, "lazy");
  // Declares children that do not exist yet, so that the empty node can be opened and OnExpanding
  // gets its chance to add them.
  lazy->SetHasChildren(true);
  TTreeNode* locked = tree->Items()->Add(nullptr, "locked");
  locked->SetHasChildren(true);
  std::vector<std::string> told;
  tree->OnExpanding = [&](TPersistent*, TTreeNode* node, bool& allow) {
    told.push_back("expanding " + node->Text());
    // The count check keeps a later opening from adding the child a second time.
    if (node == lazy && node->Count() == 0) tree->Items()->AddChild(node, "filled");
    allow = node != locked;
  };
  tree->OnExpanded = [&](TPersistent*, TTreeNode* node) { told.push_back("expanded " + node->Text()); };
  tree->OnCollapsed = [&](TPersistent*, TTreeNode* node) { told.push_back("collapsed " + node->Text()); };
  ShowForm();
  lazy->Expand(false);
  locked->Expand(false);
  lazy->Collapse(false);
  // The refused node reports "expanding" but never "expanded".
  EXPECT_EQ(told, (std::vector<std::string>{"expanding lazy", "expanded lazy", "expanding locked",
                                            "collapsed lazy"}));
  // Collapsing hides the added child without removing it, so it is still listed, and lazy has no
  // plus sign.
  EXPECT_EQ(WindowItems(), "lazy /filled locked ");
  EXPECT_FALSE(locked->Expanded());
}

TEST_F(TreeViewTest, SelectionFollowsClicksAndCode) {
  TTreeNode* one = tree->Items()->Add(nullptr, "one");
  TTreeNode* two = tree->Items()->Add(nullptr, "two");
  TTreeNode* deep = tree->Items()->AddChild(two, "deep");
  tree->SetSelected(one);
  ShowForm();
  EXPECT_TRUE(one->Selected()) << "kept through the window's making";
  std::vector<std::string> changes;
  // Set only after the form is shown, so the selection made while the window is created is not
  // recorded.
  tree->OnChange = [&](TPersistent*, TTreeNode* node) { changes.push_back(node->Text()); };
  ClickNode(two);
  EXPECT_EQ(tree->Selected(), two);
  // The refusal concerns only "one": the click on it leaves "two" selected and adds nothing to the
  // changes, while "deep" is let through.
  tree->OnChanging = [](TPersistent*, TTreeNode* node, bool& allow) { allow = node->Text() != "one"; };
  ClickNode(one);
  EXPECT_EQ(tree->Selected(), two);
  tree->SetSelected(deep);
  EXPECT_EQ(tree->Selected(), deep);
  EXPECT_TRUE(two->Expanded()) << "the way to a selected node opens";
  EXPECT_EQ(changes, (std::vector<std::string>{"two", "deep"}));
}

TEST_F(TreeViewTest, ARightClickSelectsOnlyWhenAsked) {
  TTreeNode* one = tree->Items()->Add(nullptr, "one");
  TTreeNode* two = tree->Items()->Add(nullptr, "two");
  ShowForm();
  tree->SetSelected(one);
  RECT r{};
  SetItemInRect(r, two->ItemId());
  tree->Perform(TVM_GETITEMRECT, TRUE, LPARAM(&r));
  // The simulated mouse works in screen coordinates, while the item's rectangle is relative to the
  // tree.
  const POINT at = tree->ClientToScreen({r.left + 2, r.top + 2});
  vxheadless::MoveMouse(at);
  vxheadless::Click(at, vxwin::MouseButton::kRight);
  Pump();
  EXPECT_EQ(tree->Selected(), one);
  tree->SetRightClickSelect(true);
  // Time passes between two clicks on the same spot, so that the second is not taken as part of a
  // double click.
  vxheadless::AdvanceTime(1000);
  vxheadless::Click(at, vxwin::MouseButton::kRight);
  Pump();
  EXPECT_EQ(tree->Selected(), two);
}

TEST_F(TreeViewTest, DeletionIsToldChildrenFirst) {
  TTreeNode* top = tree->Items()->Add(nullptr, "top");
  TTreeNode* mid = tree->Items()->AddChild(top, "mid");
  tree->Items()->AddChild(mid, "leaf");
  tree->Items()->Add(nullptr, "other");
  ShowForm();
  // The selected node lies inside the branch deleted below, so the selection must end up empty and
  // not point to a freed node.
  tree->SetSelected(mid);
  std::vector<std::string> told;
  tree->OnDeletion = [&](TPersistent*, TTreeNode* node) { told.push_back(node->Text()); };
  top->Delete();
  EXPECT_EQ(told, (std::vector<std::string>{"leaf", "mid", "top"}));
  EXPECT_EQ(tree->Selected(), nullptr);
  EXPECT_EQ(WindowItems(), "other ");
  tree->Items()->Clear();
  EXPECT_EQ(WindowItems(), "");
  EXPECT_EQ(tree->Items()->GetFirstNode(), nullptr);
  // The handler refers to a local list that is gone when the fixture later frees the tree.
  tree->OnDeletion = nullptr;
}

TEST_F(TreeViewTest, ARemadeWindowKeepsNodesAndExpansion) {
  TTreeNode* top = tree->Items()->Add(nullptr, "top");
  tree->Items()->AddChild(top, "inner");
  ShowForm();
  top->Expand(false);
  tree->SetShowLines(false);
  // The changed line style calls for a new window; this makes sure that it exists before it is
  // questioned.
  tree->HandleNeeded();
  EXPECT_EQ(WindowItems(), "top+ /inner ");
  EXPECT_FALSE(GetWindowLongW(tree->Handle(), GWL_STYLE) & TVS_HASLINES);
  // Whatever item the node now has in the window, it must lead back to the same node object.
  EXPECT_EQ(tree->Items()->GetNode(top->ItemId()), top);
  // The point is outside the 200 by 150 control, so there is no node to find.
  EXPECT_EQ(tree->GetNodeAt(500, 500), nullptr);
}

}  // namespace
