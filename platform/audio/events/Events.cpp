#include "platform/audio/events/Events.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/base/HandleTable.h"

namespace {

struct EventState {
  bool manualReset = false;
  bool signaled = false;
};

// One lock and one condition for all events: a wait on several events
// wakes on any of them, and a closed event is seen by its waiters.
std::mutex& EventMutex() {
  static std::mutex mutex;
  return mutex;
}

std::condition_variable& EventSignal() {
  static std::condition_variable signal;
  return signal;
}

HandleTable<EventState>& Events() {
  static HandleTable<EventState> table;
  return table;
}

enum class Poll { kSignaled, kWaiting, kClosed };

// Under EventMutex(): finds the first signaled event and consumes it when it
// resets by itself.
Poll PollEvents(DWORD count, const HANDLE* events, DWORD& which) {
  for (DWORD i = 0; i < count; ++i) {
    EventState* state = Events().Find(events[i]);
    if (state == nullptr) return Poll::kClosed;
    if (state->signaled) {
      if (!state->manualReset) state->signaled = false;
      which = i;
      return Poll::kSignaled;
    }
  }
  return Poll::kWaiting;
}

}  // namespace

HANDLE CreateEventW(const void*, BOOL manualReset, BOOL initialState, const WCHAR* name) {
  if (name != nullptr) return 0;
  auto state = std::make_unique<EventState>();
  state->manualReset = manualReset != FALSE;
  state->signaled = initialState != FALSE;
  std::lock_guard<std::mutex> guard(EventMutex());
  return Events().Add(std::move(state));
}

BOOL SetEvent(HANDLE event) {
  std::lock_guard<std::mutex> guard(EventMutex());
  EventState* state = Events().Find(event);
  if (state == nullptr) return FALSE;
  state->signaled = true;
  EventSignal().notify_all();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  std::lock_guard<std::mutex> guard(EventMutex());
  EventState* state = Events().Find(event);
  if (state == nullptr) return FALSE;
  state->signaled = false;
  return TRUE;
}

BOOL CloseHandle(HANDLE event) {
  std::lock_guard<std::mutex> guard(EventMutex());
  if (!Events().Remove(event)) return FALSE;
  EventSignal().notify_all();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE event, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &event, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || events == nullptr || waitAll) return WAIT_FAILED;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> lock(EventMutex());
  for (;;) {
    DWORD which = 0;
    const Poll poll = PollEvents(count, events, which);
    if (poll == Poll::kSignaled) return WAIT_OBJECT_0 + which;
    if (poll == Poll::kClosed) return WAIT_FAILED;
    if (milliseconds == INFINITE) {
      EventSignal().wait(lock);
    } else if (EventSignal().wait_until(lock, deadline) == std::cv_status::timeout) {
      return PollEvents(count, events, which) == Poll::kSignaled ? WAIT_OBJECT_0 + which : WAIT_TIMEOUT;
    }
  }
}
