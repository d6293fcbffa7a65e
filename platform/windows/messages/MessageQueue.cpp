/*
 * Holds the queue of posted messages and runs retrieval, sending and dispatch for the
 * user-interface thread. GetMessageW and PeekMessageW poll the back end and call Fetch, which
 * first serves sends waiting from other threads and then asks each message source in turn until
 * one yields. When none does, dirty windows are presented before the wait or the return. One mutex
 * guards the posted messages, the waiting sends and the quit state, and it is released before a
 * window procedure runs.
 */
#include "platform/windows/messages/MessageQueue.h"

#include <algorithm>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/Timers.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowObject.h"

namespace vxwin {
namespace {

// Lives on the sender's stack while the queue holds a bare pointer to it; the pointer stays good
// because the sender blocks until `result` is set.
struct CrossThreadSend {
  MSG msg;
  std::promise<LRESULT> result;
};

// Quit is kept as a flag beside the queue: posted messages that pass the filter come out ahead of
// it, and two PostQuitMessage calls before retrieval give one WM_QUIT with the later code.
struct Queue {
  std::mutex mutex;
  std::deque<MSG> posted;
  std::deque<CrossThreadSend*> sends;
  bool quit = false;
  int quitCode = 0;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// Time and place of the last message removed from the queue; a peek with PM_NOREMOVE leaves them
// as they were.
DWORD g_lastTime = 0;
POINT g_lastPos;

// Until a user-interface thread is recorded, its id equals the default one and no thread counts as
// another.
bool OnOtherThread() {
  const std::thread::id ui = UiThread();
  return ui != std::thread::id() && ui != std::this_thread::get_id();
}

// A message may outlive its window: when the lookup finds nothing the result is 0.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(hwnd);
  const WNDPROC proc = w ? w->proc : nullptr;
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT SendFromOtherThread(const MSG& msg) {
  CrossThreadSend send{msg, {}};
  std::future<LRESULT> result = send.result.get_future();
  {
    std::lock_guard<std::mutex> guard(TheQueue().mutex);
    TheQueue().sends.push_back(&send);
  }
  // The user-interface thread may be asleep in WaitForEvents; without the wake the get() below
  // could wait on it indefinitely.
  CurrentBackEnd().Wake();
  return result.get();
}

void RunCrossThreadSends() {
  for (;;) {
    CrossThreadSend* send;
    {
      // The lock covers only the removal. The procedure called below may post or send, which would
      // deadlock on this non-recursive mutex.
      std::lock_guard<std::mutex> guard(TheQueue().mutex);
      if (TheQueue().sends.empty()) return;
      send = TheQueue().sends.front();
      TheQueue().sends.pop_front();
    }
    // `send` must not be touched after set_value: the sender may already have returned and its
    // stack frame gone.
    send->result.set_value(
        CallProcedure(send->msg.hwnd, send->msg.message, send->msg.wParam, send->msg.lParam));
  }
}

bool TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.mutex);
  // Oldest first; messages that fail the filter are skipped and keep their place.
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!PassesFilter(it->hwnd, it->message, filter, filterMin, filterMax)) continue;
    *msg = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  return false;
}

bool TakeQuit(MSG* msg, UINT filterMin, UINT filterMax, bool remove) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.mutex);
  // The window filter is passed as 0, so WM_QUIT reaches a caller that asks for one window, but a
  // message range without WM_QUIT holds it back.
  if (!q.quit || !PassesFilter(0, WM_QUIT, 0, filterMin, filterMax)) return false;
  *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), {}};
  if (remove) q.quit = false;
  return true;
}

bool Fetch(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  bool found = false;
  for (;;) {
    // Done again on each round, so sends that arrive while a hook swallows keys are served too.
    RunCrossThreadSends();
    if ((found = TakePosted(msg, filter, filterMin, filterMax, remove) ||
                 TakeQuit(msg, filterMin, filterMax, remove)))
      break;
    const InputFetch input = FetchInput(msg, filter, filterMin, filterMax, remove);
    if (input == InputFetch::kSwallowed) continue;
    found = input == InputFetch::kMessage || FetchPaint(msg, filter, filterMin, filterMax) ||
            FetchTimer(msg, filter, filterMin, filterMax, remove);
    break;
  }
  if (found && remove) {
    g_lastTime = msg->time;
    g_lastPos = msg->pt;
  }
  return found;
}

// Clock time when a timer or played input falls due.
std::optional<std::uint64_t> NextDeadline() {
  const std::optional<std::uint64_t> timer = NextTimerDeadline();
  const std::optional<std::uint64_t> input = NextInputDeadline();
  // In virtual time the window layer's own timers (the caret's blink) are
  // nothing to wait for alone: they would keep a program that waits for
  // nothing else (a modal form with a focused edit box) waiting forever.
  if (vxclock::IsVirtual() && !input && !NextTimerDeadline(true)) return std::nullopt;
  if (timer && input) return std::min(*timer, *input);
  return timer ? timer : input;
}

}  // namespace

bool PassesFilter(HWND target, UINT message, HWND filter, UINT filterMin, UINT filterMax) {
  const bool allMessages = filterMin == 0 && filterMax == 0;
  if (!allMessages && (message < filterMin || message > filterMax)) return false;
  if (filter == 0) return true;
  // A filter of -1 selects only messages posted to the thread itself, with no window.
  if (filter == static_cast<HWND>(-1)) return target == 0;
  return IsSelfOrDescendant(filter, target);
}

void PurgeMessagesFor(HWND hwnd) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> guard(q.mutex);
  std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace vxwin

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!vxwin::Find(hwnd)) return 0;
  if (vxwin::OnOtherThread()) return vxwin::SendFromOtherThread(MSG{hwnd, message, wParam, lParam, 0, {}});
  return vxwin::CallProcedure(hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !vxwin::Find(hwnd)) return FALSE;
  MSG msg{hwnd, message, wParam, lParam, GetTickCount(), {}};
  // The pointer is read only on the user-interface thread; posts from other threads keep the empty
  // point.
  if (!vxwin::OnOtherThread()) GetCursorPos(&msg.pt);
  {
    std::lock_guard<std::mutex> guard(vxwin::TheQueue().mutex);
    vxwin::TheQueue().posted.push_back(msg);
  }
  vxwin::CurrentBackEnd().Wake();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  std::lock_guard<std::mutex> guard(vxwin::TheQueue().mutex);
  vxwin::TheQueue().quit = true;
  vxwin::TheQueue().quitCode = exitCode;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // -1 is nonzero, so a loop that tests only for nonzero keeps running on an error; test for > 0.
  if (!msg || (hwnd && hwnd != static_cast<HWND>(-1) && !vxwin::Find(hwnd))) return -1;
  for (;;) {
    vxwin::CurrentBackEnd().PollEvents();
    if (vxwin::Fetch(msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    // Reached only when no message is left to fetch, so the drawing of a burst of messages is
    // presented together.
    vxwin::PresentDirtyWindows();
    if (!vxwin::CurrentBackEnd().WaitForEvents(vxwin::NextDeadline())) return -1;
  }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  vxwin::CurrentBackEnd().PollEvents();
  // Even with PM_NOREMOVE, Fetch runs waiting sends and may run system timers, so a peek can
  // re-enter window procedures.
  if (vxwin::Fetch(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) return TRUE;
  vxwin::PresentDirtyWindows();
  return FALSE;
}

BOOL WaitMessage() {
  MSG msg;
  if (PeekMessageW(&msg, 0, 0, 0, PM_NOREMOVE)) return TRUE;
  return vxwin::CurrentBackEnd().WaitForEvents(vxwin::NextDeadline()) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // A zero lParam means a timer without a procedure, and its WM_TIMER goes to the window procedure
  // like other messages.
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a procedure that a live timer names is called, never a posted address.
    if (const TIMERPROC proc = vxwin::TimerProcedure(msg->hwnd, msg->wParam, msg->lParam))
      proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  return vxwin::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

DWORD GetMessageTime() { return vxwin::g_lastTime; }

// Each coordinate keeps its low 16 bits and must be read back as signed: x = -5 is packed as
// 0xFFFB.
DWORD GetMessagePos() {
  return MAKELONG(static_cast<WORD>(vxwin::g_lastPos.x), static_cast<WORD>(vxwin::g_lastPos.y));
}
