/*
 * Paints the bar's background as a gradient of the scheme colours, unless a picture is set; the
 * base class then paints it.
 */
#include "ui/menus/AdvControlBar.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"

TCustomAdvControlBar::TCustomAdvControlBar(TComponent* owner) : TPaletteAware<TCustomControlBar>(owner) {}

void TCustomAdvControlBar::SetGradient(int gradient) {
  gradient_ = BYTE(std::clamp(gradient, 0, 8));
  Invalidate();
}

void TCustomAdvControlBar::PaintBackground(TCanvas& canvas, const RECT& rect) {
  if (Picture()->Graphic() != nullptr) return TCustomControlBar::PaintBackground(canvas, rect);
  const TPaletteSelection selectedPalette(canvas.Handle(), PaletteHandle(), TRUE, TRealize::Yes);
  canvas.Brush()->SetColor(BackColor());
  PaintGradient(canvas.Handle(), canvas.Brush()->Handle(), BackColor(), HighColor(), ShadColor(), rect,
                gradient_);
}

void TCustomAdvControlBar::Resize() {
  TPaletteAware<TCustomControlBar>::Resize();
  // A gradient depends on the size of the area, so pixels painted for the old size no longer fit;
  // a plain fill stays right.
  if (gradient_ != 0) Invalidate();
}
