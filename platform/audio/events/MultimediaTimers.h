// Multimedia timers: callbacks on the system's timer thread, once or
// periodically. On virtual time they fire inside the clock's advances, in
// the order they fall due.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

using DWORD_PTR = std::uintptr_t;
using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                DWORD_PTR reserved2);

constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
constexpr UINT TIMERR_NOERROR = 0;
constexpr UINT TIMERR_NOCANDO = 97;

// The timer's id, or 0 when it cannot be made (no callback, delay 0).
UINT timeSetEvent(UINT delayMs, UINT resolutionMs, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// Stops the timer; a callback already running is not waited for, so a
// callback may kill its own timer and a killer may hold a lock the callback
// takes.
UINT timeKillEvent(UINT timerId);
