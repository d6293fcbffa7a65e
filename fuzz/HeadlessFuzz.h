// What the targets that drive real windows share: the headless back end in
// virtual time, started once for the process.
#pragma once

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"

namespace vxfuzz {

inline void StartHeadless() {
  static const bool started = [] {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    return true;
  }();
  (void)started;
}

}  // namespace vxfuzz
