/*
 * Holds the set timers in a map and fires those that are due. Two drivers call FireDue: the
 * clock's listener with the time it is given, and a service thread that looks about every 2 ms
 * while the clock is not virtual. Callbacks run without the queue's lock, so they may set and kill
 * timers themselves.
 */
#include "platform/audio/events/MultimediaTimers.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stop_token>

#include "platform/base/Clock.h"
#include "platform/base/ServiceThread.h"

namespace {

struct Timer {
  std::uint64_t due = 0;
  std::uint64_t period = 0;
  LPTIMECALLBACK callback = nullptr;
  DWORD_PTR user = 0;
};

class TimerQueue final {
 public:
  static TimerQueue& Instance() {
    // Never destroyed: timers may be set and killed while the process
    // exits, after the thread has stopped.
    static TimerQueue* queue = new TimerQueue;
    return *queue;
  }

  UINT Add(std::uint64_t delay, std::uint64_t period, LPTIMECALLBACK callback, DWORD_PTR user) {
    std::lock_guard<std::mutex> guard(mutex_);
    const UINT id = nextId_++;
    timers_[id] = Timer{vxclock::Now() + delay, period, callback, user};
    wake_.notify_all();
    return id;
  }

  bool Kill(UINT id) {
    std::lock_guard<std::mutex> guard(mutex_);
    return timers_.erase(id) != 0;
  }

 private:
  TimerQueue() {
    vxclock::AddListener([this](std::uint64_t now) { FireDue(now); });
  }

  // Fires, one at a time and outside the lock, every timer due by `now`,
  // earliest first; a periodic timer may fire several times.
  void FireDue(std::uint64_t now) {
    for (;;) {
      UINT id = 0;
      Timer fired;
      {
        std::lock_guard<std::mutex> guard(mutex_);
        auto earliest = timers_.end();
        // Only a strictly earlier time replaces the candidate, so of timers due together the one
        // with the lowest id fires first.
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
          if (it->second.due <= now && (earliest == timers_.end() || it->second.due < earliest->second.due))
            earliest = it;
        if (earliest == timers_.end()) return;
        id = earliest->first;
        fired = earliest->second;
        // A one-shot timer is gone before its callback runs. A periodic one advances from its due
        // time, not from `now`, so lateness does not add up: with period 10000, due 10000 and
        // `now` 35000, it fires for 10000, 20000 and 30000 and is next due at 40000.
        if (fired.period == 0)
          timers_.erase(earliest);
        else
          earliest->second.due += fired.period;
      }
      fired.callback(id, 0, fired.user, 0, 0);
    }
  }

  void RunInRealTime(std::stop_token stop) {
    while (!stop.stop_requested()) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate never holds, so the wait ends after 2 ms or on a stop request.
        wake_.wait_for(lock, stop, std::chrono::milliseconds(2), [] { return false; });
      }
      if (!vxclock::IsVirtual() && !stop.stop_requested()) FireDue(vxclock::Now());
    }
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::map<UINT, Timer> timers_;
  UINT nextId_ = 1;
  // Declared last: the thread starts during construction and uses the members above, which must
  // exist by then.
  vxthreads::TServiceThread thread_{[this](std::stop_token stop) { RunInRealTime(stop); }};
};

}  // namespace

UINT timeSetEvent(UINT delayMs, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
  if (callback == nullptr || delayMs == 0) return 0;
  // The clock counts 1000 units to the millisecond; widening first keeps long delays from
  // overflowing 32 bits.
  const std::uint64_t delay = std::uint64_t(delayMs) * 1000;
  return TimerQueue::Instance().Add(delay, (flags & TIME_PERIODIC) ? delay : 0, callback, user);
}

UINT timeKillEvent(UINT timerId) {
  return TimerQueue::Instance().Kill(timerId) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}
