// The eight most recent colours of the pickers, oldest first: one list per
// module, read by every new table and colour control, and a copy in each.
#pragma once

#include <array>

#include "platform/base/WinTypes.h"

class TRecentColors final {
 public:
  static constexpr int kCapacity = 8;

  int Count() const { return count_; }
  COLORREF Color(int index) const { return colors_[std::size_t(index)]; }
  // A colour already held changes nothing; otherwise it is appended, the
  // oldest dropped first when the list is full. True when it was added.
  bool Add(COLORREF color);

 private:
  std::array<COLORREF, kCapacity> colors_{};
  int count_ = 0;
};

// The module's list.
TRecentColors& ModuleRecentColors();
// Adds to the module's list.
void AddRecentColor(COLORREF color);
