// A component that raises OnTimer every Interval milliseconds while it is
// enabled and has a handler, through a window timer of its own hidden window.
#pragma once

#include "platform/vcl/components/Component.h"
#include "platform/vcl/components/Messages.h"

class TTimer final : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // 0 stops the timer.
  UINT Interval() const { return interval_; }
  void SetInterval(UINT interval);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

 protected:
  virtual void Timer();

 private:
  // Kills and, when it should run, sets the window timer again; raises
  // EOutOfResources "Not enough timers available" when none can be had.
  void UpdateTimer();
  void WndProc(TMessage& message);

  HWND window_ = 0;
  bool enabled_ = true;
  UINT interval_ = 1000;
  TNotifyEvent onTimer_;
};
