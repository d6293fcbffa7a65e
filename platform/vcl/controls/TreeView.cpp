/*
 * Keeps a tree of text nodes and mirrors it into a tree view window while one exists. The nodes
 * hold the lasting state, so the tree can be built, changed and walked without a window; CreateWnd
 * inserts it and DestroyWnd drops just the window's item handles. With a window, changes go out as
 * TVM_ messages, and byItem_ leads from an item handle back to its node. Selection and expansion
 * run the other way: the window is asked, its notification reaches Notified through Dispatch, and
 * there the handlers are called and the state is updated.
 */
#include "platform/vcl/controls/TreeView.h"

#include <algorithm>

#include "platform/vcl/controls/ControlMessages.h"
#include "platform/windows/WinUser.h"

// ---- TTreeNode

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

// Sends the fields named in mask to the window. Without an item it does nothing: the values stay
// in the node, and InsertItem passes them on later.
void TTreeNode::UpdateItem(UINT mask) {
  TCustomTreeView* tree = owner_->Owner();
  if (itemId_ == 0 || !tree->HandleAllocated()) return;
  std::u16string text = tree->TextCodec().Widen(text_);
  TVITEMW item;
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
  // The children follow whether or not a handler refused the change for this node.
  if (recurse)
    for (int i = 0; i < Count(); ++i) Item(i)->SetExpanded(expanded, true);
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& siblings = owner_->Siblings(parent_);
  const std::size_t at = std::size_t(Index()) + 1;
  return at < siblings.size() ? siblings[at].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const int at = Index();
  return at > 0 ? owner_->Siblings(parent_)[std::size_t(at - 1)].get() : nullptr;
}

int TTreeNode::Level() const { return parent_ == nullptr ? 0 : parent_->Level() + 1; }

// A linear search among the siblings, so its cost grows with their number; GetNextSibling,
// GetPrevSibling and Remove rely on it.
int TTreeNode::Index() const {
  const auto& siblings = owner_->Siblings(parent_);
  return int(
      std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; }) -
      siblings.begin());
}

bool TTreeNode::Selected() const { return owner_->Owner()->Selected() == this; }

void TTreeNode::MakeVisible() {
  TCustomTreeView* tree = owner_->Owner();
  if (itemId_ != 0 && tree->HandleAllocated())
    tree->Perform(TVM_ENSUREVISIBLE, 0, LPARAM(itemId_));
  else
    for (TTreeNode* p = parent_; p != nullptr; p = p->parent_) p->expanded_ = true;
}

void TTreeNode::Delete() { owner_->Delete(this); }

// Remove takes the node out of children_, which ends the loop; going from the back shifts no
// remaining siblings.
void TTreeNode::DeleteChildren() {
  while (!children_.empty()) owner_->Remove(children_.back().get());
}

// ---- TTreeNodes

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

// Builds the whole list for one lookup, so a loop over Item walks the tree once per index.
TTreeNode* TTreeNodes::Item(int index) const {
  const std::vector<TTreeNode*> all = AllNodes();
  return index >= 0 && index < int(all.size()) ? all[std::size_t(index)] : nullptr;
}

// The sibling only tells which parent to use; the new node goes to the end of that list, not next
// to the sibling. Null adds a root.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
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
  // A child needs its parent's item handle. Without a window the node just waits in the tree for
  // CreateWnd.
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
  // If the window refuses the item, its whole subtree is left out, as the children would have no
  // parent handle.
  if (node->itemId_ == 0) return;
  byItem_[node->itemId_] = node;
  for (const auto& child : node->children_) InsertItem(child.get(), TVI_LAST);
  // Set after the children are in, so there is something to show open. It goes as item state, not
  // through TVM_EXPAND.
  if (node->expanded_) node->UpdateItem(TVIF_STATE);
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (node != nullptr && node->owner_ == this) Remove(node);
}

void TTreeNodes::Clear() {
  while (!roots_.empty()) Remove(roots_.back().get());
}

TTreeNode* TTreeNodes::GetNode(HTREEITEM item) const {
  const auto it = byItem_.find(item);
  return it == byItem_.end() ? nullptr : it->second;
}

void TTreeNodes::Forget(TTreeNode* node) {
  node->itemId_ = 0;
  for (const auto& child : node->children_) Forget(child.get());
}

// Children go first, so OnDeletion sees the deepest nodes before their parents, each still intact.
void TTreeNodes::Remove(TTreeNode* node) {
  node->DeleteChildren();
  if (owner_->OnDeletion) owner_->OnDeletion(owner_, node);
  // Cleared before the window deletes the item, so that a new selection reported during the delete
  // is kept.
  if (owner_->selected_ == node) owner_->selected_ = nullptr;
  if (node->itemId_ != 0) {
    // Once out of the map, the handle no longer leads to this node in notifications sent during
    // the delete.
    byItem_.erase(node->itemId_);
    if (owner_->HandleAllocated()) owner_->Perform(TVM_DELETEITEM, 0, LPARAM(node->itemId_));
  }
  auto& siblings = Siblings(node->parent_);
  // Erasing destroys the node, so nothing may use it afterwards.
  siblings.erase(siblings.begin() + node->Index());
}

// ---- TCustomTreeView

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TViewControl(owner, TVM_SETIMAGELIST, TVSIL_NORMAL), items_(this) {
  SetBounds(0, 0, 121, 97);
}

// Emptied here, while OnDeletion and selected_, which Remove uses, still exist.
TCustomTreeView::~TCustomTreeView() { items_.Clear(); }

void TCustomTreeView::CreateParams(TCreateParams& params) {
  TViewControl::CreateParams(params);
  CreateSubClass(params, kTreeViewClassName);
  if (showButtons_) params.Style |= TVS_HASBUTTONS;
  if (showLines_) params.Style |= TVS_HASLINES;
  if (showRoot_) params.Style |= TVS_LINESATROOT;
  if (!hideSelection_) params.Style |= TVS_SHOWSELALWAYS;
}

void TCustomTreeView::CreateWnd() {
  TViewControl::CreateWnd();
  Perform(TVM_SETINDENT, WPARAM(indent_));
  for (const auto& root : items_.roots_) items_.InsertItem(root.get(), TVI_LAST);
  // The selection can be restored only now, since the item handles come from the inserts above.
  if (selected_ != nullptr && selected_->itemId_ != 0)
    Perform(TVM_SELECTITEM, TVGN_CARET, LPARAM(selected_->itemId_));
}

// Handles mean nothing to the next window, so they are zeroed before this one goes. Text, images
// and expanded_ stay in the nodes for CreateWnd.
void TCustomTreeView::DestroyWnd() {
  for (const auto& root : items_.roots_) items_.Forget(root.get());
  items_.byItem_.clear();
  TViewControl::DestroyWnd();
}

// Ignores a node of another tree; null clears the selection. With a window, selected_ changes only
// when TVN_SELCHANGEDW arrives, so OnChanging can refuse; without one it is set at once and no
// handler runs.
void TCustomTreeView::SetSelected(TTreeNode* node) {
  if (node != nullptr && node->owner_ != &items_) return;
  if (HandleAllocated())
    Perform(TVM_SELECTITEM, TVGN_CARET, LPARAM(node != nullptr ? node->itemId_ : 0));
  else
    selected_ = node;
}

void TCustomTreeView::SetIndent(int indent) {
  indent_ = indent;
  if (HandleAllocated()) Perform(TVM_SETINDENT, WPARAM(indent));
}

void TCustomTreeView::SetShowButtons(bool show) { Recreate(showButtons_, show); }

void TCustomTreeView::SetShowLines(bool show) { Recreate(showLines_, show); }

void TCustomTreeView::SetShowRoot(bool show) { Recreate(showRoot_, show); }

void TCustomTreeView::SetHideSelection(bool hide) { Recreate(hideSelection_, hide); }

// Takes client coordinates. A miss gives null, as does any handle not in byItem_.
TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) {
  if (!HandleAllocated()) return nullptr;
  TVHITTESTINFO hit;
  hit.pt = POINT{x, y};
  Perform(TVM_HITTEST, 0, LPARAM(&hit));
  return (hit.flags & TVHT_NOWHERE) ? nullptr : items_.GetNode(hit.hItem);
}

// The result goes back to the window: for the two "changing" and "expanding" codes, 1 refuses the
// action.
LRESULT TCustomTreeView::Notified(const NMHDR& header) {
  // Handled before the cast below, since this notification is not an NMTREEVIEWW; the point is
  // therefore taken from the cursor.
  if (header.code == NM_RCLICK && rightClickSelect_) {
    POINT at;
    GetCursorPos(&at);
    ::ScreenToClient(Handle(), &at);
    if (TTreeNode* node = GetNodeAt(at.x, at.y)) SetSelected(node);
    return 0;
  }
  const auto& info = reinterpret_cast<const NMTREEVIEWW&>(header);
  bool allow = true;
  switch (header.code) {
    case TVN_SELCHANGINGW:
      if (OnChanging) OnChanging(this, items_.GetNode(info.itemNew.hItem), allow);
      return allow ? 0 : 1;
    case TVN_SELCHANGEDW:
      selected_ = items_.GetNode(info.itemNew.hItem);
      if (OnChange) OnChange(this, selected_);
      return 0;
    case TVN_ITEMEXPANDINGW: {
      const auto& handler = info.action == TVE_EXPAND ? OnExpanding : OnCollapsing;
      if (handler) handler(this, items_.GetNode(info.itemNew.hItem), allow);
      return allow ? 0 : 1;
    }
    case TVN_ITEMEXPANDEDW: {
      TTreeNode* node = items_.GetNode(info.itemNew.hItem);
      if (node == nullptr) return 0;
      node->expanded_ = (info.itemNew.state & TVIS_EXPANDED) != 0;
      // SetHasChildren can mark a node that has no children yet, leaving OnExpanding to add them.
      // If there are still none here, the mark is dropped.
      if (node->children_.empty()) node->hasChildren_ = false;
      const auto& handler = info.action == TVE_EXPAND ? OnExpanded : OnCollapsed;
      if (handler) handler(this, node);
      return 0;
    }
    default:
      return 0;
  }
}

void TCustomTreeView::Dispatch(TMessage& message) {
  if (message.Msg == CN_NOTIFY)
    message.Result = Notified(*reinterpret_cast<const NMHDR*>(message.LParam));
  else
    TViewControl::Dispatch(message);
}
