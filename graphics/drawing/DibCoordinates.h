// Target coordinates computed from scale factors and angles: worked out in 64
// bits and in floating point, then narrowed so that a point far outside the
// target stays outside it, and no conversion overflows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/base/WinTypes.h"

// Far enough outside any picture that a block of up to 65535 pixels drawn
// there still misses it, near enough that adding such a block cannot overflow.
constexpr std::int64_t kFarOutside = std::int64_t(1) << 30;

inline LONG Narrow(std::int64_t Value) {
  return LONG(std::clamp<std::int64_t>(Value, -kFarOutside, kFarOutside));
}

// To nearest, ties to even, as the system's rounding does.
inline LONG RoundEven(double Value) {
  if (std::isnan(Value)) return 0;
  return Narrow(std::int64_t(std::clamp(std::nearbyint(Value), -double(kFarOutside), double(kFarOutside))));
}

// Toward zero. Inside the narrowed range the conversion itself truncates.
inline LONG Truncate(double Value) {
  if (Value > -double(kFarOutside) && Value < double(kFarOutside)) return LONG(Value);
  if (std::isnan(Value)) return 0;
  return LONG(Value < 0 ? -kFarOutside : kFarOutside);
}

inline double Radians(double Degrees) { return Degrees * std::numbers::pi / 180; }
