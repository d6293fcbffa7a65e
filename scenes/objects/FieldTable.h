// The copy of a class's fields: the fields a clone takes sit in one struct
// the class derives from, so one assignment copies them all.
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

// Copies the fields kept in the base Fields from a source of the same
// class T; run state stays out of Fields and is not copied.
template <typename Fields, typename T>
void CopyFields(T& target, const TAnimateObj& source) {
  static_cast<Fields&>(target) = static_cast<const Fields&>(static_cast<const T&>(source));
}

}  // namespace vxscene
