// Lengths a stored record may give, either way: far beyond any page and
// the default tab stops behind a user's, and well inside what pixels can
// hold, so that sums and conversions of them stay in range.
#pragma once

#include <algorithm>
#include <cmath>

namespace vxedit {

// Indents and tab positions, in inches.
constexpr double kMaxLengthInches = 100.0;
// Border and object distances, in points.
constexpr double kMaxDistancePoints = kMaxLengthInches * 72;

// A length read from a record: 0 when not finite, else bounded to +-most.
inline double SoundLength(double value, double most) {
  return std::isfinite(value) ? std::clamp(value, -most, most) : 0;
}

}  // namespace vxedit
