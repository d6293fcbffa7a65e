/*
 * Keeps event objects in a handle table under one lock, with one condition that setting or closing
 * an event notifies. Waiting threads poll their handles under that lock and sleep between changes.
 * Watches are polled the same way by a single service thread, which calls back with the lock
 * released. Whoever polls a signaled auto-reset event first consumes it, so one SetEvent satisfies
 * one wait or one watch call.
 */
#include "platform/audio/events/Events.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>

#include "platform/base/HandleTable.h"
#include "platform/base/ServiceThread.h"

namespace {

struct EventState {
  bool manualReset = false;
  bool signaled = false;
};

struct Watch {
  std::vector<HANDLE> events;
  std::function<bool(DWORD)> signaled;
};

// One lock and one condition for all events: a wait on several events
// wakes on any of them, and a closed event is seen by its waiters.
struct EventCentre {
  std::mutex mutex;
  std::condition_variable_any signal;
  // Counts the changes waiters are told of.
  std::uint64_t changes = 0;
  HandleTable<EventState> events;
  std::list<std::shared_ptr<Watch>> watches;

  // Call with the mutex held. The count lets the watching thread tell a real change from a
  // spurious wake-up.
  void Changed() {
    ++changes;
    signal.notify_all();
  }
};

// Never destroyed: a thread may still wait on an event while the process
// exits.
EventCentre& Centre() {
  static EventCentre* centre = new EventCentre;
  return *centre;
}

enum class Poll { kSignaled, kWaiting, kClosed };

// Under the centre's lock: finds the first signaled event and consumes it
// when it resets by itself.
Poll PollEvents(DWORD count, const HANDLE* events, DWORD& which) {
  // The order of the handles decides: a signaled event is reported before a closed one behind it,
  // and a closed one hides the signaled ones behind it.
  for (DWORD i = 0; i < count; ++i) {
    EventState* state = Centre().events.Find(events[i]);
    if (state == nullptr) return Poll::kClosed;
    if (state->signaled) {
      if (!state->manualReset) state->signaled = false;
      which = i;
      return Poll::kSignaled;
    }
  }
  return Poll::kWaiting;
}

// Under the centre's lock: drops the watches whose events were closed and
// finds one that was signaled.
std::shared_ptr<Watch> NextSignaled(DWORD& which) {
  auto& watches = Centre().watches;
  for (auto it = watches.begin(); it != watches.end();) {
    const Poll poll = PollEvents(DWORD((*it)->events.size()), (*it)->events.data(), which);
    if (poll == Poll::kClosed) {
      it = watches.erase(it);
    } else if (poll == Poll::kSignaled) {
      // The returned copy shares ownership, so the watch outlives its list entry while its
      // callback runs without the lock.
      return *it;
    } else {
      ++it;
    }
  }
  return nullptr;
}

void RunWatches(std::stop_token stop) {
  EventCentre& c = Centre();
  std::unique_lock<std::mutex> lock(c.mutex);
  while (!stop.stop_requested()) {
    DWORD which = 0;
    if (const std::shared_ptr<Watch> watch = NextSignaled(which)) {
      // Released because the callback may set, create or close events, which take this same
      // non-recursive mutex.
      lock.unlock();
      const bool again = watch->signaled(which);
      lock.lock();
      if (!again) c.watches.remove(watch);
      // Polls again before sleeping, because events may have changed while the lock was released.
      continue;
    }
    // Read under the lock that covered the poll, so a change made after the poll differs from
    // `seen` and ends the wait.
    const std::uint64_t seen = c.changes;
    c.signal.wait(lock, stop, [&] { return c.changes != seen; });
  }
}

}  // namespace

HANDLE CreateEventW(const void*, BOOL manualReset, BOOL initialState, const WCHAR* name) {
  if (name != nullptr) return 0;
  auto state = std::make_unique<EventState>();
  state->manualReset = manualReset != FALSE;
  state->signaled = initialState != FALSE;
  std::lock_guard<std::mutex> guard(Centre().mutex);
  return Centre().events.Add(std::move(state));
}

BOOL SetEvent(HANDLE event) {
  std::lock_guard<std::mutex> guard(Centre().mutex);
  EventState* state = Centre().events.Find(event);
  if (state == nullptr) return FALSE;
  state->signaled = true;
  Centre().Changed();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  std::lock_guard<std::mutex> guard(Centre().mutex);
  EventState* state = Centre().events.Find(event);
  if (state == nullptr) return FALSE;
  // No notification here, since waiters are only interested in events becoming signaled or closed.
  state->signaled = false;
  return TRUE;
}

BOOL CloseHandle(HANDLE event) {
  std::lock_guard<std::mutex> guard(Centre().mutex);
  if (!Centre().events.Remove(event)) return FALSE;
  // Wakes the waiters so that they find the handle missing: waits then fail and watches are
  // dropped.
  Centre().Changed();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &event, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || events == nullptr || waitAll) return WAIT_FAILED;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  EventCentre& c = Centre();
  std::unique_lock<std::mutex> lock(c.mutex);
  for (;;) {
    DWORD which = 0;
    const Poll poll = PollEvents(count, events, which);
    if (poll == Poll::kSignaled) return WAIT_OBJECT_0 + which;
    if (poll == Poll::kClosed) return WAIT_FAILED;
    if (milliseconds == INFINITE) {
      // The lock is held from the poll until the wait releases it, so a SetEvent cannot slip in
      // between unnoticed. The loop absorbs spurious wake-ups.
      c.signal.wait(lock);
    } else if (c.signal.wait_until(lock, deadline) == std::cv_status::timeout) {
      // A last poll catches an event that was signaled just as the time ran out. With 0
      // milliseconds the whole call becomes a test that does not block for a signal.
      return PollEvents(count, events, which) == Poll::kSignaled ? WAIT_OBJECT_0 + which : WAIT_TIMEOUT;
    }
  }
}

void WatchEvents(std::vector<HANDLE> events, std::function<bool(DWORD which)> signaled) {
  // The thread starts with the first watch and serves all later ones, so a slow callback delays
  // the others.
  static vxthreads::TServiceThread watcher(RunWatches);
  auto watch = std::make_shared<Watch>();
  watch->events = std::move(events);
  watch->signaled = std::move(signaled);
  std::lock_guard<std::mutex> guard(Centre().mutex);
  Centre().watches.push_back(std::move(watch));
  // Makes the thread poll the new watch at once, as its events may already be signaled.
  Centre().Changed();
}
