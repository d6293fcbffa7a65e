/*
 * Keeps the columns in a vector whose positions double as the window's column numbers. Changes are
 * made in the vector first and sent to the window only if it exists.
 */
#include "platform/vcl/controls/lists/ListColumns.h"

#include <algorithm>

#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/lists/ListView.h"
#include "platform/windows/WinUser.h"

void TListColumns::SendColumn(UINT message, int index) {
  if (!view_->HandleAllocated()) return;
  const TListColumn& column = *columns_[std::size_t(index)];
  std::u16string caption = view_->TextCodec().Widen(column.caption_);
  // Perform gets a bare pointer into caption, so this local must stay alive until the call
  // returns.
  LVCOLUMNW sent;
  sent.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  sent.pszText = caption.data();
  sent.cx = column.width_;
  sent.fmt = int(column.alignment_);
  view_->Perform(message, WPARAM(index), LPARAM(&sent));
}

int TListColumns::IndexOf(const TListColumn* column) const {
  auto at =
      std::find_if(columns_.begin(), columns_.end(), [column](const auto& p) { return p.get() == column; });
  // A column that is not in the list yields Count(), not -1.
  return int(at - columns_.begin());
}

TListColumn* TListColumns::Add() {
  columns_.emplace_back(new TListColumn(view_));
  SendColumn(LVM_INSERTCOLUMNW, Count() - 1);
  return columns_.back().get();
}

void TListColumns::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  columns_.erase(columns_.begin() + index);
  if (view_->HandleAllocated()) view_->Perform(LVM_DELETECOLUMN, WPARAM(index));
}

// Deletes from the back, so the numbers of the remaining columns never shift.
void TListColumns::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}
