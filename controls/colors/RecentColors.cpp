/*
 * Keeps up to eight distinct colours in order of arrival, searching only the filled part so that
 * an unused zero slot is not mistaken for black.
 */
#include "controls/colors/RecentColors.h"

#include <algorithm>

bool TRecentColors::Add(COLORREF color) {
  const auto end = colors_.begin() + count_;
  if (std::find(colors_.begin(), end, color) != end) return false;
  if (count_ == kCapacity) {
    // The rotation brings the oldest colour to the back, where it is overwritten.
    std::rotate(colors_.begin(), colors_.begin() + 1, colors_.end());
    colors_.back() = color;
    return true;
  }
  colors_[std::size_t(count_++)] = color;
  return true;
}

TRecentColors& ModuleRecentColors() {
  static TRecentColors colors;
  return colors;
}

void AddRecentColor(COLORREF color) { ModuleRecentColors().Add(color); }
