// The clock that timers, tick counts and sound positions run on. It is real
// time unless a test switches it to virtual time, which moves only when the
// test advances it; listeners (timer queues, the silent sound device) are
// told of every advance, so timers fire and sounds end at exact moments.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

namespace vxclock {

void UseVirtualTime(bool on);
bool IsVirtual();
// Microseconds since the clock started.
std::uint64_t Now();
// Microseconds the calling thread has spent running, on the real clock
// whatever the mode: what bounds work done on one thread reads. A read is a
// system call.
std::uint64_t ThreadTime();
// Microseconds on a real monotonic clock that moves in steps of
// CoarseStep() microseconds, whatever the mode: it shows the time up to one
// step behind, and a read costs nanoseconds.
std::uint64_t CoarseTime();
std::uint64_t CoarseStep();
// Virtual time only: moves the clock forward and tells every listener.
void Advance(std::uint64_t microseconds);
// Waits: the thread sleeps on the real clock, the virtual clock advances.
void SleepFor(std::uint64_t microseconds);

// Virtual time only: the local time of day from now on runs from this
// moment with the virtual clock, so that tests can fix the calendar.
void SetVirtualLocalTime(const SYSTEMTIME& time);

using Listener = std::function<void(std::uint64_t now)>;
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace vxclock

// Milliseconds on the clock above.
DWORD GetTickCount();
DWORD timeGetTime();
// The calendar time where the machine is: the real local time, or in
// virtual time the moment a test fixed, moved on by the virtual clock.
void GetLocalTime(SYSTEMTIME* time);
