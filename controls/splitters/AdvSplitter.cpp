/*
 * Paints the splitter bar: the palette is selected first, then DrawBar gets the scheme's face,
 * highlight and shadow colours.
 */
#include "controls/splitters/AdvSplitter.h"

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"

TAdvSplitter::TAdvSplitter(TComponent* owner) : TPaletteAware<TSplitter>(owner) {}

void TAdvSplitter::Paint() {
  const HDC dc = Canvas()->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  DrawBar(BackColor(), HighColor(), ShadColor());
}
