/*
 * Supplies the behaviour of a back end without a display and keeps track of which back end is
 * installed. Wake and WaitForEvents share one flag under a mutex, so a wake sent before the wait
 * begins is not lost. In virtual time the wait does not sleep for the deadline but moves the clock
 * to it.
 */
#include "platform/windows/backend/BackEnd.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/base/Clock.h"
#include "platform/windows/backend/SilentAudioOutput.h"

namespace vxwin {
namespace {

struct Wakeup {
  std::mutex mutex;
  std::condition_variable signal;
  bool woken = false;
};

Wakeup& TheWakeup() {
  static Wakeup wakeup;
  return wakeup;
}

BackEnd*& Installed() {
  static BackEnd* installed = nullptr;
  return installed;
}

}  // namespace

bool BackEnd::WaitForEvents(std::optional<std::uint64_t> deadline) {
  Wakeup& w = TheWakeup();
  std::unique_lock<std::mutex> lock(w.mutex);
  if (vxclock::IsVirtual()) {
    // A pending wake comes before the deadline, and the clock then stays where it is.
    if (std::exchange(w.woken, false)) return true;
    if (!deadline) return false;
    // Unlocked before the clock moves, so that code run by the advance can call Wake() without
    // blocking on this mutex.
    lock.unlock();
    const std::uint64_t now = vxclock::Now();
    if (*deadline > now) vxclock::Advance(*deadline - now);
    return true;
  }
  const auto woken = [&w] { return w.woken; };
  if (deadline) {
    const std::uint64_t now = vxclock::Now();
    // The times are unsigned: without the test, a deadline already past would wrap round to a huge
    // wait.
    const auto wait = std::chrono::microseconds(*deadline > now ? *deadline - now : 0);
    w.signal.wait_for(lock, wait, woken);
  } else {
    w.signal.wait(lock, woken);
  }
  // Cleared with the lock still held, so several wakes before this point count as one and a later
  // one ends the next wait.
  w.woken = false;
  return true;
}

void BackEnd::Wake() {
  Wakeup& w = TheWakeup();
  {
    std::lock_guard<std::mutex> guard(w.mutex);
    w.woken = true;
  }
  w.signal.notify_all();
}

int BackEnd::ShowMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption,
                            UINT type) {
  return DefaultMessageBoxAnswer(type);
}

std::optional<int> BackEnd::AnswerOwnMessageBox(HWND owner, const std::u16string& text,
                                                const std::u16string& caption, UINT type, int defaultAnswer) {
  return defaultAnswer;
}

std::optional<std::string> BackEnd::AnswerFileDialog(HWND, bool, const std::string&) { return std::nullopt; }

LONG BackEnd::ChangeDisplayMode(const DEVMODEW* mode, DWORD flags) { return DISP_CHANGE_SUCCESSFUL; }

std::unique_ptr<AudioOutput> BackEnd::OpenAudioOutput(const AudioSource& source) {
  return OpenSilentAudioOutput(source);
}

// Looked up at each call, so a SetBackEnd takes effect from the next call on; a reference kept
// from earlier still means the former back end.
BackEnd& CurrentBackEnd() {
  static BackEnd base;
  return Installed() ? *Installed() : base;
}

void SetBackEnd(BackEnd* backEnd) { Installed() = backEnd; }

}  // namespace vxwin
