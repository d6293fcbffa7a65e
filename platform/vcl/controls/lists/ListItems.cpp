/*
 * Owns the items in row order and keeps the window's rows at the same positions. Rows are inserted
 * empty and then filled by the item itself, both for a new item and when the view makes its
 * window.
 */
#include "platform/vcl/controls/lists/ListItems.h"

#include <algorithm>

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/ListView.h"
#include "platform/windows/WinUser.h"

int TListItems::IndexOf(const TListItem* item) const {
  return int(std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; }) -
             items_.begin());
}

TListItem* TListItems::Add() {
  items_.emplace_back(new TListItem(this));
  InsertItem(Count() - 1);
  return items_.back().get();
}

void TListItems::InsertItem(int index) {
  if (!view_->HandleAllocated()) return;
  LVITEMW item;
  item.iItem = index;
  view_->Perform(LVM_INSERTITEMW, 0, LPARAM(&item));
  items_[std::size_t(index)]->SendAll();
}

void TListItems::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Told before the erase, while the item is still alive and still has its index.
  if (view_->OnDeletion) view_->OnDeletion(view_, Item(index));
  items_.erase(items_.begin() + index);
  if (view_->HandleAllocated()) view_->Perform(LVM_DELETEITEM, WPARAM(index));
}

void TListItems::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}
