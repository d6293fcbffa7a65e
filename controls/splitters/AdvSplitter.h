// The splitter bar in the colour scheme: BackColor, with its bevel in
// HighColor and ShadColor.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/bars/Splitter.h"

class TAdvSplitter final : public TPaletteAware<TSplitter> {
 public:
  explicit TAdvSplitter(TComponent* owner);

 protected:
  void Paint() override;
};
