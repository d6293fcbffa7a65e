// A control without a window of its own, painted by its parent's WM_PAINT.
#pragma once

#include <memory>

#include "platform/vcl/controls/base/Control.h"
#include "platform/vcl/controls/base/ControlCanvas.h"

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return canvas_.get(); }
  void Dispatch(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};
