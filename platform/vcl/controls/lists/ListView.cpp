/*
 * Turns the view's options into window styles, fills a new window from the kept columns and items,
 * and takes the control's notifications back into the items. A changed style option remakes the
 * window, so whatever the window must show again has to be held here. Selection made in a live
 * window comes back through Dispatch to Notified, which updates the item's flag and raises the
 * event.
 */
#include "platform/vcl/controls/lists/ListView.h"

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"

TCustomListView::TCustomListView(TComponent* owner)
    : TViewControl(owner, LVM_SETIMAGELIST, LVSIL_SMALL), columns_(this), items_(this) {
  SetBounds(0, 0, 250, 150);
}

// Clearing here calls OnDeletion for each item while the view's members still exist. Plain member
// destruction would free the items without telling anyone.
TCustomListView::~TCustomListView() { items_.Clear(); }

void TCustomListView::CreateParams(TCreateParams& params) {
  TViewControl::CreateParams(params);
  CreateSubClass(params, kListViewClassName);
  params.Style |= DWORD(viewStyle_ == vsIcon        ? LVS_ICON
                        : viewStyle_ == vsSmallIcon ? LVS_SMALLICON
                        : viewStyle_ == vsList      ? LVS_LIST
                                                    : LVS_REPORT);
  if (!multiSelect_) params.Style |= LVS_SINGLESEL;
  if (!showColumnHeaders_) params.Style |= LVS_NOCOLUMNHEADER;
  if (!hideSelection_) params.Style |= LVS_SHOWSELALWAYS;
}

void TCustomListView::CreateWnd() {
  TViewControl::CreateWnd();
  // Columns go in before items, because an item's texts are sent by column number.
  for (int i = 0; i < columns_.Count(); ++i) columns_.SendColumn(LVM_INSERTCOLUMNW, i);
  for (int i = 0; i < items_.Count(); ++i) items_.InsertItem(i);
}

void TCustomListView::SetViewStyle(TViewStyle style) {
  if (viewStyle_ == style) return;
  viewStyle_ = style;
  RecreateWnd();
}

void TCustomListView::SetMultiSelect(bool multiSelect) { Recreate(multiSelect_, multiSelect); }
void TCustomListView::SetShowColumnHeaders(bool show) { Recreate(showColumnHeaders_, show); }
void TCustomListView::SetHideSelection(bool hide) { Recreate(hideSelection_, hide); }

TListItem* TCustomListView::Selected() const {
  // With several items selected, the one with the lowest index is returned.
  for (const auto& item : items_.items_)
    if (item->selected_) return item.get();
  return nullptr;
}

TListItem* TCustomListView::TopItem() {
  // Without a window the first item counts as the top one. The comparison below also covers an
  // empty list, where 0 < 0 fails.
  const int top = HandleAllocated() ? int(Perform(LVM_GETTOPINDEX)) : 0;
  return top < items_.Count() ? items_.Item(top) : nullptr;
}

void TCustomListView::Notified(const NMLISTVIEW& info) {
  if (info.hdr.code == LVN_COLUMNCLICK) {
    if (OnColumnClick && info.iSubItem >= 0 && info.iSubItem < columns_.Count())
      OnColumnClick(this, columns_.Items(info.iSubItem));
    return;
  }
  if (info.hdr.code != LVN_ITEMCHANGED || info.iItem < 0 || info.iItem >= items_.Count()) return;
  TListItem* item = items_.Item(info.iItem);
  const bool selected = (info.uNewState & LVIS_SELECTED) != 0;
  // Item changes that leave the selection as stored end here. So a row whose stored selection is
  // sent again to a new window raises no second OnSelectItem.
  if (selected == item->selected_) return;
  item->selected_ = selected;
  if (OnSelectItem) OnSelectItem(this, item, selected);
}

void TCustomListView::Dispatch(TMessage& message) {
  if (message.Msg != CN_NOTIFY) return TViewControl::Dispatch(message);
  Notified(*reinterpret_cast<const NMLISTVIEW*>(message.LParam));
  message.Result = 0;
}
