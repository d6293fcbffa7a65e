/*
 * Owns the tree through nested child lists and maps window items back to nodes. New nodes pass
 * through Insert, which links the node first and then creates its window item if the parent has
 * one. InsertItem also rebuilds whole subtrees when the view makes a new window. Deletion passes
 * through Remove, which works from the leaves upward and keeps the map, the selection and the
 * window in step.
 */
#include "platform/vcl/controls/lists/TreeNodes.h"

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/TreeView.h"
#include "platform/windows/WinUser.h"

// Walks parents before children with a stack, pushing in reverse so that the first comes off
// first. For roots A and D, where A has children B and C, the stack goes D A, then D C B, giving
// A, B, C, D.
std::vector<TTreeNode*> TTreeNodes::AllNodes() const {
  std::vector<TTreeNode*> all;
  std::vector<TTreeNode*> pending;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    TTreeNode* node = pending.back();
    pending.pop_back();
    all.push_back(node);
    for (int i = node->Count() - 1; i >= 0; --i) pending.push_back(node->Item(i));
  }
  return all;
}

int TTreeNodes::Count() const { return int(AllNodes().size()); }

TTreeNode* TTreeNodes::Item(int index) const {
  // Each call lists the whole tree again, so a loop over Count() and Item() costs quadratic time.
  const std::vector<TTreeNode*> all = AllNodes();
  return index >= 0 && index < int(all.size()) ? all[std::size_t(index)] : nullptr;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
  // Only the sibling's parent matters: the new node goes to the end of that list, not right after
  // the sibling.
  return Insert(sibling != nullptr ? sibling->Parent() : nullptr, false, text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
  return Insert(sibling != nullptr ? sibling->Parent() : nullptr, true, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
  return Insert(parent, false, text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
  return Insert(parent, true, text);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* parent, bool first, const std::string& text) {
  auto& siblings = Siblings(parent);
  std::unique_ptr<TTreeNode> made(new TTreeNode(this, parent));
  TTreeNode* node = made.get();
  node->text_ = text;
  siblings.insert(first ? siblings.begin() : siblings.end(), std::move(made));
  // Below a parent without a window item the node is only kept here, as there is no item to attach
  // it to.
  if (owner_->HandleAllocated() && (parent == nullptr || parent->itemId_ != 0))
    InsertItem(node, first ? TVI_FIRST : TVI_LAST);
  return node;
}

void TTreeNodes::InsertItem(TTreeNode* node, HTREEITEM after) {
  std::u16string text = owner_->TextCodec().Widen(node->text_);
  TVINSERTSTRUCTW insert;
  insert.hParent = node->parent_ != nullptr ? node->parent_->itemId_ : TVI_ROOT;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  insert.item.pszText = text.data();
  insert.item.iImage = node->imageIndex_;
  insert.item.iSelectedImage = node->selectedIndex_;
  insert.item.cChildren = node->HasChildren() ? 1 : 0;
  node->itemId_ = HTREEITEM(owner_->Perform(TVM_INSERTITEMW, 0, LPARAM(&insert)));
  // Without an item for this node its children cannot be attached either, so their ids stay 0.
  if (node->itemId_ == 0) return;
  byItem_[node->itemId_] = node;
  // The children need this node's itemId_ as their parent, so they follow it. Its expanded state
  // is sent last, once they are in the window.
  for (const auto& child : node->children_) InsertItem(child.get(), TVI_LAST);
  if (node->expanded_) node->UpdateItem(TVIF_STATE);
}

void TTreeNodes::Delete(TTreeNode* node) {
  // Reads the node's owner, so the pointer must be null or refer to a live node.
  if (node != nullptr && node->owner_ == this) Remove(node);
}

void TTreeNodes::Clear() {
  while (!roots_.empty()) Remove(roots_.back().get());
}

TTreeNode* TTreeNodes::GetNode(HTREEITEM item) const {
  const auto it = byItem_.find(item);
  return it == byItem_.end() ? nullptr : it->second;
}

// Clears the ids of the whole subtree but leaves byItem_ alone; the caller has to empty that.
void TTreeNodes::Forget(TTreeNode* node) {
  node->itemId_ = 0;
  for (const auto& child : node->children_) Forget(child.get());
}

void TTreeNodes::Remove(TTreeNode* node) {
  node->DeleteChildren();
  // The handler still sees the node linked, with its text and data, but its children are already
  // gone.
  if (owner_->OnDeletion) owner_->OnDeletion(owner_, node);
  if (owner_->selected_ == node) owner_->selected_ = nullptr;
  if (node->itemId_ != 0) {
    // Taken out of the map before the window deletes the item, so a notification sent meanwhile
    // finds no node for it.
    byItem_.erase(node->itemId_);
    if (owner_->HandleAllocated()) owner_->Perform(TVM_DELETEITEM, 0, LPARAM(node->itemId_));
  }
  auto& siblings = Siblings(node->parent_);
  // This frees the node, so nothing may use it afterwards. Index() needs it still in the list.
  siblings.erase(siblings.begin() + node->Index());
}
