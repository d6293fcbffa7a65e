// The columns of a list view, in their order in the window.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/controls/lists/ListColumn.h"

class TListColumns final {
 public:
  explicit TListColumns(TCustomListView* view) : view_(view) {}
  int Count() const { return int(columns_.size()); }
  // at() throws std::out_of_range for a bad index, and a negative one becomes huge in the cast and
  // throws too.
  TListColumn* Items(int index) const { return columns_.at(std::size_t(index)).get(); }
  TListColumn* Add();
  void Delete(int index);
  void Clear();

 private:
  friend class TListColumn;
  friend class TCustomListView;
  void SendColumn(UINT message, int index);
  int IndexOf(const TListColumn* column) const;

  TCustomListView* view_;
  // Owned through pointers, so a column keeps its address when the vector grows or shifts.
  std::vector<std::unique_ptr<TListColumn>> columns_;
};
