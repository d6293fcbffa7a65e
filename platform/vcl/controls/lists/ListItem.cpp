/*
 * Keeps an item's texts, image and selection and pushes them to its row, which is found by
 * searching the owner's list at each send. Without a window the sends do nothing, and SendAll
 * later fills the new row from the fields. Selection differs: with a window it is only requested
 * here, and the view's notification handler stores it.
 */
#include "platform/vcl/controls/lists/ListItem.h"

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/ListView.h"
#include "platform/windows/WinUser.h"

TListItem::TListItem(TListItems* owner) : owner_(owner) {
  // Any change to the sub-item list resends the texts it now holds. String i belongs to column i +
  // 1, since column 0 is the caption.
  subItems_.OnChange = [this](TPersistent*) {
    for (int i = 0; i < subItems_.Count(); ++i) SendText(i + 1);
  };
}

void TListItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  SendText(0);
}

void TListItem::SetImageIndex(int index) {
  imageIndex_ = index;
  SendAll();
}

int TListItem::Index() const { return owner_->IndexOf(this); }

bool TListItem::Selected() const { return selected_; }

void TListItem::SetSelected(bool selected) {
  TCustomListView* view = owner_->Owner();
  // No notification will come without a window, so the flag is set directly and OnSelectItem is
  // not raised.
  if (!view->HandleAllocated()) {
    selected_ = selected;
    return;
  }
  LVITEMW state;
  state.stateMask = LVIS_SELECTED;
  state.state = selected ? LVIS_SELECTED : 0;
  view->Perform(LVM_SETITEMSTATE, WPARAM(Index()), LPARAM(&state));
}

void TListItem::Delete() { owner_->Delete(Index()); }

void TListItem::SendText(int column) {
  TCustomListView* view = owner_->Owner();
  if (!view->HandleAllocated()) return;
  std::u16string text = view->TextCodec().Widen(column == 0 ? caption_ : subItems_.Strings(column - 1));
  LVITEMW item;
  item.iSubItem = column;
  item.pszText = text.data();
  view->Perform(LVM_SETITEMTEXTW, WPARAM(Index()), LPARAM(&item));
}

void TListItem::SendAll() {
  TCustomListView* view = owner_->Owner();
  if (!view->HandleAllocated()) return;
  LVITEMW item;
  item.mask = LVIF_IMAGE | LVIF_STATE;
  item.iItem = Index();
  item.iImage = imageIndex_;
  item.stateMask = LVIS_SELECTED;
  item.state = selected_ ? LVIS_SELECTED : 0;
  view->Perform(LVM_SETITEMW, 0, LPARAM(&item));
  // The bound is inclusive because 0 is the caption: two sub-items send columns 0, 1 and 2.
  for (int i = 0; i <= subItems_.Count(); ++i) SendText(i);
}
