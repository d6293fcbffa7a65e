/*
 * Keeps a node's own state and sends changes to its window item, named by itemId_; 0 there means
 * the node has no item. Property changes are stored first and then sent. Expansion in a live
 * window runs the other way: the request goes to the control, and the view's notification handler
 * stores the outcome. Siblings are found through the owner, since top-level nodes live in its root
 * list.
 */
#include "platform/vcl/controls/lists/TreeNode.h"

#include <algorithm>

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/TreeView.h"
#include "platform/windows/WinUser.h"

void TTreeNode::SetText(const std::string& text) {
  text_ = text;
  UpdateItem(TVIF_TEXT);
}

void TTreeNode::SetImageIndex(int index) {
  imageIndex_ = index;
  UpdateItem(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(int index) {
  selectedIndex_ = index;
  UpdateItem(TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetHasChildren(bool hasChildren) {
  hasChildren_ = hasChildren;
  UpdateItem(TVIF_CHILDREN);
}

void TTreeNode::UpdateItem(UINT mask) {
  TCustomTreeView* tree = owner_->Owner();
  // Nothing is lost by returning, since inserting the item later sends the stored values.
  if (itemId_ == 0 || !tree->HandleAllocated()) return;
  std::u16string text = tree->TextCodec().Widen(text_);
  TVITEMW item;
  // The fields below are filled whatever changed; the mask tells the control which of them to
  // take.
  item.mask = mask;
  item.hItem = itemId_;
  item.pszText = text.data();
  item.iImage = imageIndex_;
  item.iSelectedImage = selectedIndex_;
  item.cChildren = HasChildren() ? 1 : 0;
  item.state = expanded_ ? TVIS_EXPANDED : 0;
  item.stateMask = TVIS_EXPANDED;
  tree->Perform(TVM_SETITEMW, 0, LPARAM(&item));
}

void TTreeNode::Expand(bool recurse) { SetExpanded(true, recurse); }
void TTreeNode::Collapse(bool recurse) { SetExpanded(false, recurse); }

// With a window the change goes through it, so that the handlers are asked.
void TTreeNode::SetExpanded(bool expanded, bool recurse) {
  TCustomTreeView* tree = owner_->Owner();
  if (itemId_ != 0 && tree->HandleAllocated())
    tree->Perform(TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE, LPARAM(itemId_));
  else
    expanded_ = expanded && HasChildren();
  // The children are visited even if a handler refused the change for this node.
  if (recurse)
    for (int i = 0; i < Count(); ++i) Item(i)->SetExpanded(expanded, true);
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& siblings = owner_->Siblings(parent_);
  // For the last of three siblings, at is 2 + 1 = 3, which is not below the size, so the result is
  // null.
  const std::size_t at = std::size_t(Index()) + 1;
  return at < siblings.size() ? siblings[at].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const int at = Index();
  return at > 0 ? owner_->Siblings(parent_)[std::size_t(at - 1)].get() : nullptr;
}

// Counts the steps up to the top level: a child of a top-level node gets 0 + 1 = 1.
int TTreeNode::Level() const { return parent_ == nullptr ? 0 : parent_->Level() + 1; }

int TTreeNode::Index() const {
  const auto& siblings = owner_->Siblings(parent_);
  return int(
      std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; }) -
      siblings.begin());
}

bool TTreeNode::Selected() const { return owner_->Owner()->Selected() == this; }

void TTreeNode::MakeVisible() {
  TCustomTreeView* tree = owner_->Owner();
  // Without a window only the parents' flags are set. They take effect when the items are
  // inserted, but no scroll request is kept.
  if (itemId_ != 0 && tree->HandleAllocated())
    tree->Perform(TVM_ENSUREVISIBLE, 0, LPARAM(itemId_));
  else
    for (TTreeNode* p = parent_; p != nullptr; p = p->parent_) p->expanded_ = true;
}

void TTreeNode::Delete() { owner_->Delete(this); }

// Remove erases the node from children_, which is what ends the loop. Each child's own children go
// before it.
void TTreeNode::DeleteChildren() {
  while (!children_.empty()) owner_->Remove(children_.back().get());
}
