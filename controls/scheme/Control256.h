// The palette-aware control bases: a custom control, a windowed control and
// a graphic control, each with the scheme and the palette messages.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/base/GraphicControl.h"
#include "platform/vcl/controls/base/WinControl.h"

class TCustomControl256 : public TPaletteAware<TCustomControl> {
 public:
  using TPaletteAware::TPaletteAware;
};

class TWinControl256 : public TPaletteAware<TWinControl> {
 public:
  using TPaletteAware::TPaletteAware;
};

class TGraphicControl256 : public TPaletteAware<TGraphicControl> {
 public:
  using TPaletteAware::TPaletteAware;
};
