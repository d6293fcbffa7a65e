// A paint box: a graphic control whose OnPaint handler draws it.
#pragma once

#include "platform/vcl/controls/base/GraphicControl.h"

class TPaintBox final : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner);
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};
