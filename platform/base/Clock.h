// The clock that timers, tick counts and sound positions run on. It is real
// time unless a test switches it to virtual time, which moves only when the
// test advances it; listeners (timer queues, the silent sound device) are
// told of every advance, so timers fire and sounds end at exact moments.
#pragma once

#include <cstdint>
#include <functional>

#include "WinTypes.h"

namespace vxclock {

void UseVirtualTime(bool on);
bool IsVirtual();
// Microseconds since the clock started.
std::uint64_t Now();
// Virtual time only: moves the clock forward and tells every listener.
void Advance(std::uint64_t microseconds);

using Listener = std::function<void(std::uint64_t now)>;
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace vxclock

// Milliseconds on the clock above.
DWORD GetTickCount();
DWORD timeGetTime();
