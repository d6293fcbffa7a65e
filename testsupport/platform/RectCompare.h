// RECT equality for the tests' expectations.
#pragma once

#include "platform/base/WinTypes.h"

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
