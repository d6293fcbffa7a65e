// The palette-aware single-line edit: its own borders, AutoNext, Enter kept
// from the window, and the context menu another unit supplies.
#pragma once

#include "controls/std/CustomEdit256.h"

class TEdit256 : public TCustomEdit256 {
 public:
  explicit TEdit256(TComponent* owner);
  void Dispatch(TMessage& message) override;

 private:
  void RightButtonDown(TMessage& message);
};
