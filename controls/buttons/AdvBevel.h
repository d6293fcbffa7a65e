// The palette-aware bevel: the bevel shapes in the scheme's highlight and
// shadow colours.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/panels/Bevel.h"

class TAdvBevel final : public TPaletteAware<TBevel> {
 public:
  explicit TAdvBevel(TComponent* owner);
  // The back colour is ignored: a bevel has none.
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) override;

 protected:
  void Paint() override;
};
