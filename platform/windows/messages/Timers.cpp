/*
 * Keeps program timers and the window layer's own timers in one list, told apart by whether
 * `systemTick` is set. No timer fires by itself: the message loop sleeps until NextTimerDeadline,
 * and FetchTimer then runs the system ticks that are due and makes a WM_TIMER for one due program
 * timer. DispatchMessageW asks TimerProcedure for the procedure to call, so a timer killed in
 * between is not called.
 */
#include "platform/windows/messages/Timers.h"

#include <algorithm>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowObject.h"

namespace vxwin {
namespace {

struct Timer {
  HWND hwnd = 0;
  UINT_PTR id = 0;
  std::uint64_t interval = 0;  // microseconds
  // Absolute clock time in microseconds, not time remaining.
  std::uint64_t due = 0;
  TIMERPROC proc = nullptr;
  std::function<void()> systemTick;
};

// Never destroyed: a library may kill its timers when it is unloaded,
// after the program's own statics are gone.
std::vector<Timer>& Timers() {
  static auto* const timers = new std::vector<Timer>;
  return *timers;
}

// Milliseconds to microseconds: 50 gives 50000 if within the limits. Clamping raises an elapse of
// 0 to the minimum, and widening comes before the multiplication so that a long elapse does not
// overflow 32 bits.
std::uint64_t Interval(UINT elapse) {
  return std::uint64_t(std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM)) * 1000;
}

// The first id is 0x8000; after 0xFFFF it wraps to 1 and skips ids still in use. 0 is not handed
// out, as SetTimer returns it for failure.
UINT_PTR FreeThreadTimerId() {
  static UINT_PTR next = 0x7FFF;
  for (;;) {
    next = next >= 0xFFFF ? 1 : next + 1;
    const bool taken = std::any_of(Timers().begin(), Timers().end(),
                                   [](const Timer& t) { return !t.hwnd && !t.systemTick && t.id == next; });
    if (!taken) return next;
  }
}

// Runs the layer's own timers that fell due; they never become messages.
void RunSystemTimers(std::uint64_t now) {
  // Due ticks are copied out first because a tick may add or remove timers, which would invalidate
  // the loop over the list.
  std::vector<std::function<void()>> ticks;
  for (Timer& t : Timers())
    if (t.systemTick && t.due <= now) {
      // Counted from now, not from the old due time, so missed ticks are not made up: a 100 ms
      // timer due at 1000 ms and run at 1350 ms is next due at 1450 ms.
      t.due = now + t.interval;
      ticks.push_back(t.systemTick);
    }
  for (auto& tick : ticks) tick();
}

}  // namespace

bool FetchTimer(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  const std::uint64_t now = vxclock::Now();
  // Must precede the search: a tick may change the list and leave `first` dangling. It runs
  // whatever the filter or `remove` says.
  RunSystemTimers(now);
  Timer* first = nullptr;
  // The longest overdue timer wins, so a fast timer cannot starve a slow one: at 120, one due at
  // 40 goes before one due at 100.
  for (Timer& t : Timers())
    if (!t.systemTick && t.due <= now && PassesFilter(t.hwnd, WM_TIMER, filter, filterMin, filterMax) &&
        (!first || t.due < first->due))
      first = &t;
  if (!first) return false;
  *msg = MSG{first->hwnd, WM_TIMER, first->id, reinterpret_cast<LPARAM>(first->proc), GetTickCount(), {}};
  GetCursorPos(&msg->pt);
  // A peek leaves the due time alone, so the same timer is found again.
  if (remove) first->due = now + first->interval;
  return true;
}

std::optional<std::uint64_t> NextTimerDeadline(bool programOnly) {
  std::optional<std::uint64_t> next;
  for (const Timer& t : Timers())
    if ((!programOnly || !t.systemTick) && (!next || t.due < *next)) next = t.due;
  return next;
}

TIMERPROC TimerProcedure(HWND hwnd, UINT_PTR id, LPARAM address) {
  for (const Timer& t : Timers())
    if (!t.systemTick && t.hwnd == hwnd && t.id == id && reinterpret_cast<LPARAM>(t.proc) == address)
      return t.proc;
  return nullptr;
}

void KillWindowTimers(HWND hwnd) {
  std::erase_if(Timers(), [hwnd](const Timer& t) { return !t.systemTick && t.hwnd == hwnd; });
}

int AddSystemTimer(UINT elapse, std::function<void()> tick) {
  static int nextId = 1;
  Timer t;
  // System ids have their own counter and may equal program ids; lookups therefore test
  // `systemTick` as well.
  t.id = static_cast<UINT_PTR>(nextId++);
  t.interval = Interval(elapse);
  t.due = vxclock::Now() + t.interval;
  t.systemTick = std::move(tick);
  Timers().push_back(std::move(t));
  return static_cast<int>(Timers().back().id);
}

void RemoveSystemTimer(int id) {
  std::erase_if(Timers(), [id](const Timer& t) { return t.systemTick && t.id == static_cast<UINT_PTR>(id); });
}

}  // namespace vxwin

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !vxwin::Find(hwnd)) return 0;
  auto& timers = vxwin::Timers();
  auto it = std::find_if(timers.begin(), timers.end(), [&](const vxwin::Timer& t) {
    return !t.systemTick && t.hwnd == hwnd && t.id == id;
  });
  // A timer that matches window and id is restarted in place with the new interval and procedure.
  // For a new timer without a window the requested id is ignored, so the caller must keep the
  // returned one to kill it.
  if (it == timers.end() || (!hwnd && id == 0)) {
    vxwin::Timer t;
    t.hwnd = hwnd;
    t.id = hwnd ? id : vxwin::FreeThreadTimerId();
    timers.push_back(t);
    it = timers.end() - 1;
  }
  it->interval = vxwin::Interval(elapse);
  it->due = vxclock::Now() + it->interval;
  it->proc = proc;
  return hwnd ? id : it->id;
}

// WM_TIMER is made on demand rather than queued, so removing the timer leaves no message of its
// own to purge.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  const auto removed = std::erase_if(
      vxwin::Timers(), [&](const vxwin::Timer& t) { return !t.systemTick && t.hwnd == hwnd && t.id == id; });
  return removed ? TRUE : FALSE;
}
