/*
 * Builds the tree window from the kept nodes and turns the control's notifications into events and
 * node state. While a window exists, selection and expansion are requested from the control, the
 * handlers may refuse, and the result is stored only on the notification that follows. Window item
 * ids last no longer than the window: DestroyWnd drops them and CreateWnd gets new ones by
 * inserting the nodes again.
 */
#include "platform/vcl/controls/lists/TreeView.h"

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TViewControl(owner, TVM_SETIMAGELIST, TVSIL_NORMAL), items_(this) {
  SetBounds(0, 0, 121, 97);
}

// Removes the nodes while the view's members still exist, so OnDeletion is called for each one.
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
  // The items must be in first, because the selected node gets its new id only when inserted.
  if (selected_ != nullptr && selected_->itemId_ != 0)
    Perform(TVM_SELECTITEM, TVGN_CARET, LPARAM(selected_->itemId_));
}

void TCustomTreeView::DestroyWnd() {
  // The ids die with the window. With them cleared beforehand, nodes act as windowless and GetNode
  // finds nothing during the destruction.
  for (const auto& root : items_.roots_) items_.Forget(root.get());
  items_.byItem_.clear();
  TViewControl::DestroyWnd();
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
  // A node of another tree is ignored, while null clears the selection.
  if (node != nullptr && node->owner_ != &items_) return;
  // With a window selected_ is left for TVN_SELCHANGEDW to set, so OnChanging can still refuse.
  // Without one it changes at once and no event is raised.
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

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) {
  if (!HandleAllocated()) return nullptr;
  TVHITTESTINFO hit;
  hit.pt = POINT{x, y};
  Perform(TVM_HITTEST, 0, LPARAM(&hit));
  return (hit.flags & TVHT_NOWHERE) ? nullptr : items_.GetNode(hit.hItem);
}

LRESULT TCustomTreeView::Notified(const NMHDR& header) {
  if (header.code == NM_RCLICK && rightClickSelect_) {
    // The cursor position comes in screen coordinates, while GetNodeAt takes a client point.
    POINT at;
    GetCursorPos(&at);
    ::ScreenToClient(Handle(), &at);
    // A right click over no node keeps the current selection.
    if (TTreeNode* node = GetNodeAt(at.x, at.y)) SetSelected(node);
    return 0;
  }
  const auto& info = reinterpret_cast<const NMTREEVIEWW&>(header);
  // Stays true without a handler, so the change goes ahead. A handler that sets it to false makes
  // the result 1, which tells the control to refuse.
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
      // Takes the state the control reports rather than the action asked for.
      node->expanded_ = (info.itemNew.state & TVIS_EXPANDED) != 0;
      // The flag may have promised children that OnExpanding was to add. If there are still none,
      // it is dropped and HasChildren() turns false.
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
