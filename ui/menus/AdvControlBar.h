// The control bar in the colour scheme: its background in the scheme's
// gradient (or its picture tiled) and band frames and grabbers in the
// scheme's light and shadow colours.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/bars/ControlBar.h"

class TCustomAdvControlBar : public TPaletteAware<TCustomControlBar> {
 public:
  explicit TCustomAdvControlBar(TComponent* owner);

  // 0 a plain fill, 1 to 8 the scheme's gradients; larger values read 8.
  BYTE Gradient() const { return gradient_; }
  void SetGradient(int gradient);

 protected:
  void PaintBackground(TCanvas& canvas, const RECT& rect) override;
  TColor BandHighColor() const override { return HighColor(); }
  TColor BandShadColor() const override { return ShadColor(); }
  TColor BandFaceColor() const override { return BackColor(); }
  void Resize() override;
  void PaletteObjectChanged() override { Invalidate(); }

 private:
  BYTE gradient_ = 0;
};

class TAdvControlBar final : public TCustomAdvControlBar {
 public:
  using TCustomAdvControlBar::TCustomAdvControlBar;
};
