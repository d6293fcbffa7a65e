/*
 * AddData, Clear and Assign all end in Changed, which calls OnChange while notify_ is set; Assign
 * lowers notify_ around its clearing and copying, so a listener hears one call, with the list
 * complete.
 */
#include "controls/wide/WideStringList.h"

TWideStringList::~TWideStringList() { notify_ = false; }

std::u16string TWideStringList::Strings(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[std::size_t(index)].Text;
}

void TWideStringList::AddData(const std::u16string& text, std::int32_t data) {
  items_.push_back({text, data});
  Changed();
}

void TWideStringList::Clear() {
  items_.clear();
  Changed();
}

void TWideStringList::Assign(const TPersistent* source) {
  auto list = dynamic_cast<const TWideStringList*>(source);
  // Self-assignment must stop here, or Clear would empty the source.
  if (list == nullptr || list == this) return;
  notify_ = false;
  Clear();
  for (const TWidestringListItem& item : list->items_) AddData(item.Text, item.Data);
  notify_ = true;
  Changed();
}

void TWideStringList::Changed() {
  if (notify_ && OnChange) OnChange(this);
}
