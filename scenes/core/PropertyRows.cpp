#include "scenes/core/PropertyRows.h"

#include <cassert>

namespace vxscene {

TPropTable::TPropTable(std::span<const TPropRow> rows) {
  for (const TPropRow& row : rows) Add(row);
}

TPropTable::TPropTable(const TPropTable& base, std::initializer_list<std::span<const TPropRow>> parts)
    : rows_(base.rows_), places_(base.places_) {
  for (std::span<const TPropRow> rows : parts)
    for (const TPropRow& row : rows) Add(row);
}

void TPropTable::Add(const TPropRow& row) {
  assert(row.Code >= 1 && row.Code <= kPropertyCount);
  std::uint16_t& place = places_[std::size_t(row.Code)];
  if (place != 0) {
    rows_[place - 1u] = row;
    return;
  }
  rows_.push_back(row);
  place = std::uint16_t(rows_.size());
}

const TPropRow* TPropTable::Find(int code) const {
  if (code < 1 || code > kPropertyCount) return nullptr;
  const std::uint16_t place = places_[std::size_t(code)];
  return place != 0 ? &rows_[place - 1u] : nullptr;
}

void TPropTable::List(std::vector<TPropEntry>& list) const {
  for (const TPropRow& row : rows_) list.push_back({PropertyName(row.Code), row.Code});
}

}  // namespace vxscene
