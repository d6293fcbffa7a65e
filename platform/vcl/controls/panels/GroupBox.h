// An etched frame with the caption in its top edge, holding other controls.
#pragma once

#include "platform/vcl/controls/base/WinControl.h"

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);
  RECT ClientRect() const override;

 protected:
  void Paint() override;
};
