/*
 * Runs a periodic callback through a hidden window created with AllocateHWnd. Setters change the
 * stored state and call UpdateTimer, which restarts or stops the window timer; each WM_TIMER then
 * passes through WndProc to Timer and the handler. A handler's exception ends in HandleException
 * and does not leave the window procedure.
 */
#include "platform/vcl/components/Timer.h"

#include "platform/vcl/components/UtilWindow.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/messages/Timers.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  window_ = AllocateHWnd([this](TMessage& message) { WndProc(message); });
}

// With enabled_ false, UpdateTimer can only kill the timer, so it cannot throw here. The window
// goes last because its method captures this.
TTimer::~TTimer() {
  enabled_ = false;
  UpdateTimer();
  DeallocateHWnd(window_);
}

void TTimer::UpdateTimer() {
  // Killing first makes each restart begin a full new interval.
  KillTimer(window_, kTimerId);
  if (interval_ != 0 && enabled_ && onTimer_) {
    if (SetTimer(window_, kTimerId, interval_, nullptr) == 0)
      throw EOutOfResources("Not enough timers available");
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(UINT interval) {
  if (interval_ == interval) return;
  interval_ = interval;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::Timer() {
  if (onTimer_) onTimer_(this);
}

void TTimer::WndProc(TMessage& message) {
  if (message.Msg != WM_TIMER) {
    message.Result = DefWindowProcW(window_, message.Msg, message.WParam, message.LParam);
    return;
  }
  try {
    Timer();
  } catch (...) {
    HandleException(this);
  }
}
