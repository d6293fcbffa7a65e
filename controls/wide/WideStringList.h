// The list of UTF-16 strings, each with a 32-bit value, behind the items and
// captions of the wide-text controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/components/Persistent.h"

struct TWidestringListItem {
  std::u16string Text;
  std::int32_t Data = 0;
};

class TWideStringList final : public TPersistent {
 public:
  TWideStringList() = default;
  ~TWideStringList() override;

  int Count() const { return int(items_.size()); }
  // Empty outside 0 to Count - 1.
  std::u16string Strings(int index) const;
  void Add(const std::u16string& text) { AddData(text, 0); }
  void AddData(const std::u16string& text, std::int32_t data);
  void Clear();
  // Only from another TWideStringList, with one OnChange at the end; any
  // other source is ignored.
  void Assign(const TPersistent* source) override;
  // Stored only: nothing orders the items by it.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted) { sorted_ = sorted; }
  const TWidestringListItem& Item(int index) const { return items_.at(std::size_t(index)); }

  TNotifyEvent OnChange;

 protected:
  void Changed();

 private:
  std::vector<TWidestringListItem> items_;
  bool sorted_ = false;
  bool notify_ = true;
};
