// What the targets that drive real windows share: the headless back end in
// virtual time, started once for the process, and the input as the movable
// global block the windows take their documents in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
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

inline HGLOBAL BlockOf(const uint8_t* data, size_t size) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block != 0 && size != 0) {
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace vxfuzz
