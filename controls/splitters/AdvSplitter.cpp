#include "controls/splitters/AdvSplitter.h"

#include "controls/style/StylePainter.h"

TAdvSplitter::TAdvSplitter(TComponent* owner) : TPaletteAware<TSplitter>(owner) {}

void TAdvSplitter::Paint() {
  const HDC dc = Canvas()->Handle();
  const HPALETTE old = SelectRealizePalette(dc, PaletteHandle());
  DrawBar(BackColor(), HighColor(), ShadColor());
  RestorePalette(dc, old);
}
