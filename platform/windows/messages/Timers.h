// Window timers on the system clock (platform/base/Clock.h). A due timer
// gives one WM_TIMER when the queue has nothing else, however long it was
// overdue, and is then due again one interval later; timers due together
// fire in the order they fell due.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/windows/window/UserTypes.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// The timer's id (a new one when hwnd is 0); 0 for a bad window. Setting an
// existing timer again restarts it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace vxwin {

bool FetchTimer(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove);
// Clock time (microseconds) when the next timer falls due; with
// `programOnly` the window layer's own timers are left out.
std::optional<std::uint64_t> NextTimerDeadline(bool programOnly = false);
// The procedure of a live timer with exactly this address, else null.
TIMERPROC TimerProcedure(HWND hwnd, UINT_PTR id, LPARAM address);
void KillWindowTimers(HWND hwnd);
// A timer of the window layer itself (the caret's blink): runs `tick`
// instead of giving a message.
int AddSystemTimer(UINT elapse, std::function<void()> tick);
void RemoveSystemTimer(int id);

}  // namespace vxwin
