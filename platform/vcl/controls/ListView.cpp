/*
 * Keeps columns and items as C++ objects and mirrors them into the system list control while a
 * window exists. Changes are stored first and then sent by SendColumn, SendText or SendAll, which
 * do nothing without a window; CreateWnd later replays everything into a new one. Positions are
 * not stored but searched for, and the vectors must keep the same order as the window's rows and
 * columns. Selection also travels back: the control's notifications reach Notified through
 * Dispatch and update the items.
 */
#include "platform/vcl/controls/ListView.h"

#include <algorithm>

#include "platform/vcl/controls/ControlMessages.h"
#include "platform/windows/WinUser.h"

namespace {

// Searches linearly, so the answer stays right after deletions shift the others. An object that is
// not in the vector gives its size, one past the last index.
template <typename T>
int IndexIn(const std::vector<std::unique_ptr<T>>& all, const T* one) {
  return int(std::find_if(all.begin(), all.end(), [one](const auto& p) { return p.get() == one; }) -
             all.begin());
}

}  // namespace

// ---- columns

void TListColumn::SetCaption(const std::string& caption) {
  caption_ = caption;
  Update();
}

void TListColumn::SetWidth(int width) {
  width_ = width;
  Update();
}

void TListColumn::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Update();
}

int TListColumn::Index() const { return IndexIn(view_->columns_.columns_, this); }

// Sends the whole column again, whichever property changed.
void TListColumn::Update() { view_->columns_.SendColumn(LVM_SETCOLUMNW, Index()); }

void TListColumns::SendColumn(UINT message, int index) {
  // Without a window nothing is lost, because CreateWnd inserts the column from its stored fields.
  if (!view_->HandleAllocated()) return;
  const TListColumn& column = *columns_[std::size_t(index)];
  std::u16string caption = view_->TextCodec().Widen(column.caption_);
  LVCOLUMNW sent;
  sent.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  sent.pszText = caption.data();
  sent.cx = column.width_;
  sent.fmt = int(column.alignment_);
  view_->Perform(message, WPARAM(index), LPARAM(&sent));
}

TListColumn* TListColumns::Add() {
  // TListColumn's constructor is private to its friends, so std::make_unique could not call it.
  columns_.emplace_back(new TListColumn(view_));
  SendColumn(LVM_INSERTCOLUMNW, Count() - 1);
  return columns_.back().get();
}

// An index out of range is ignored, unlike in Items, which throws.
void TListColumns::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  columns_.erase(columns_.begin() + index);
  if (view_->HandleAllocated()) view_->Perform(LVM_DELETECOLUMN, WPARAM(index));
}

// Deleting from the end leaves the indexes of the remaining columns unchanged.
void TListColumns::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

// ---- items

TListItem::TListItem(TListItems* owner) : owner_(owner) {
  // The list does not tell which string changed, so each sub-item text is sent again. String i
  // belongs to column i + 1, since column 0 is the caption.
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

int TListItem::Index() const { return IndexIn(owner_->items_, this); }

bool TListItem::Selected() const { return selected_; }

// While a window exists selected_ is not set here: the control reports the change with
// LVN_ITEMCHANGED, and Notified sets the flag and raises OnSelectItem. Without a window the flag
// is set directly and no event is raised.
void TListItem::SetSelected(bool selected) {
  TCustomListView* view = owner_->Owner();
  if (!view->HandleAllocated()) {
    selected_ = selected;
    return;
  }
  LVITEMW state;
  // The mask limits the change to the selection bit, so focus and other states stay.
  state.stateMask = LVIS_SELECTED;
  state.state = selected ? LVIS_SELECTED : 0;
  view->Perform(LVM_SETITEMSTATE, WPARAM(Index()), LPARAM(&state));
}

void TListItem::Delete() { owner_->Delete(Index()); }

void TListItem::SendText(int column) {
  TCustomListView* view = owner_->Owner();
  if (!view->HandleAllocated()) return;
  // Column 0 takes the caption and column 2 takes sub-item string 1. The local string keeps the
  // buffer alive during the call.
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
  // The state sent equals selected_, so Notified sees no difference and a remade window raises no
  // OnSelectItem for it.
  item.state = selected_ ? LVIS_SELECTED : 0;
  view->Perform(LVM_SETITEMW, 0, LPARAM(&item));
  for (int i = 0; i <= subItems_.Count(); ++i) SendText(i);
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
  // Inserts an empty row first, since SendAll can only fill a row that exists.
  view_->Perform(LVM_INSERTITEMW, 0, LPARAM(&item));
  items_[std::size_t(index)]->SendAll();
}

void TListItems::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // The handler runs before the erase, while the item and its data can still be read.
  if (view_->OnDeletion) view_->OnDeletion(view_, Item(index));
  items_.erase(items_.begin() + index);
  if (view_->HandleAllocated()) view_->Perform(LVM_DELETEITEM, WPARAM(index));
}

// Goes through Delete for each item, last to first, so OnDeletion is raised for every one.
void TListItems::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

// ---- the view

TCustomListView::TCustomListView(TComponent* owner)
    : TViewControl(owner, LVM_SETIMAGELIST, LVSIL_SMALL), columns_(this), items_(this) {
  SetBounds(0, 0, 250, 150);
}

// Clearing here, before the members are destroyed, lets OnDeletion still run for the remaining
// items.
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

// Runs for each new window, including those made by RecreateWnd. Columns go in before the items so
// that sub-item texts have columns to appear in.
void TCustomListView::CreateWnd() {
  TViewControl::CreateWnd();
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
  for (const auto& item : items_.items_)
    if (item->selected_) return item.get();
  return nullptr;
}

TListItem* TCustomListView::TopItem() {
  // Without a window row 0 counts as the top; the check below turns an empty list into nil.
  const int top = HandleAllocated() ? int(Perform(LVM_GETTOPINDEX)) : 0;
  return top < items_.Count() ? items_.Item(top) : nullptr;
}

void TCustomListView::Notified(const NMLISTVIEW& info) {
  // The code is checked before the other fields are read, because other notifications carry
  // different structures behind the same header.
  if (info.hdr.code == LVN_COLUMNCLICK) {
    if (OnColumnClick && info.iSubItem >= 0 && info.iSubItem < columns_.Count())
      OnColumnClick(this, columns_.Items(info.iSubItem));
    return;
  }
  if (info.hdr.code != LVN_ITEMCHANGED || info.iItem < 0 || info.iItem >= items_.Count()) return;
  TListItem* item = items_.Item(info.iItem);
  const bool selected = (info.uNewState & LVIS_SELECTED) != 0;
  // LVN_ITEMCHANGED also reports focus and other changes. Only a real change of selection goes on,
  // and the flag is set before the handler runs so that it sees the new state.
  if (selected == item->selected_) return;
  item->selected_ = selected;
  if (OnSelectItem) OnSelectItem(this, item, selected);
}

void TCustomListView::Dispatch(TMessage& message) {
  // CN_NOTIFY ends here and does not reach the base class.
  if (message.Msg != CN_NOTIFY) return TViewControl::Dispatch(message);
  Notified(*reinterpret_cast<const NMLISTVIEW*>(message.LParam));
  message.Result = 0;
}
