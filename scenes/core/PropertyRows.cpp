/*
 * Builds property tables as rows in listing order beside an index by code, so a lookup needs no
 * search. Both constructors go through Add, which keeps the two in step.
 */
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
  assert((row.Get == nullptr) == (row.Number == nullptr));
  std::uint16_t& place = places_[std::size_t(row.Code)];
  if (place != 0) {
    // An own row replaces the base's where it stands: place 3 overwrites rows_[2].
    rows_[place - 1u] = row;
    return;
  }
  rows_.push_back(row);
  // Taken after the push, so the first row gets 1 and 0 still means none.
  place = std::uint16_t(rows_.size());
}

void TPropTable::List(std::vector<TPropEntry>& list) const {
  for (const TPropRow& row : rows_) list.push_back({PropertyName(row.Code), row.Code});
}

}  // namespace vxscene
