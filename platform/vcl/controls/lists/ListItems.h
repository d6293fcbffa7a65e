// The items of a list view, in their order in the window.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/controls/lists/ListItem.h"

class TCustomListView;

class TListItems final {
 public:
  explicit TListItems(TCustomListView* view) : view_(view) {}
  TCustomListView* Owner() const { return view_; }
  int Count() const { return int(items_.size()); }
  // Throws std::out_of_range for a bad index, whereas Delete ignores one.
  TListItem* Item(int index) const { return items_.at(std::size_t(index)).get(); }
  TListItem* Add();
  void Delete(int index);
  void Clear();

 private:
  friend class TListItem;
  friend class TCustomListView;
  void InsertItem(int index);
  int IndexOf(const TListItem* item) const;

  TCustomListView* view_;
  // Position is the row number in the window. Items are held by pointer, so those handed out by
  // Add stay valid until their item is deleted, even when the vector grows.
  std::vector<std::unique_ptr<TListItem>> items_;
};
