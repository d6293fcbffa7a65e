/*
 * Paints a bevel shape as thin lines in two scheme colours. Paint selects the palette, lets the
 * bevel's style decide which colour comes first, and then calls Line for the one-sided shapes or
 * BevelRect for the box and the frame.
 */
#include "controls/buttons/AdvBevel.h"

#include "controls/style/StylePainter.h"
#include "foundation/drawing/ScopedPen.h"

namespace {

void Line(HDC dc, TColor color, POINT from, POINT to) {
  const TScopedPen pen(dc, ColorToRGB(color));
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
}

// Left and top in c1, right and bottom in c2.
void BevelRect(HDC dc, const RECT& r, TColor c1, TColor c2) {
  // LineTo leaves out its end point, so the c1 run along the top stops just short of {right, top};
  // the c2 run down the right side starts there and fills that corner.
  const POINT corner1[] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}};
  const POINT corner2[] = {{r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  Line(dc, c1, corner1[0], corner1[1]);
  Line(dc, c1, corner1[1], corner1[2]);
  Line(dc, c2, corner2[0], corner2[1]);
  Line(dc, c2, corner2[1], corner2[2]);
}

}  // namespace

TAdvBevel::TAdvBevel(TComponent* owner) : TPaletteAware<TBevel>(owner) {}

void TAdvBevel::SetColors(HPALETTE palette, TColor, TColor high, TColor shad) {
  // Passes the control's own BackColor() back in, so the stored back colour stays as it was.
  TPaletteAware<TBevel>::SetColors(palette, BackColor(), high, shad);
}

void TAdvBevel::Paint() {
  const HDC dc = Canvas()->Handle();
  const TRealizedPalette selectedPalette(dc, PaletteHandle());
  const bool lowered = Style() == bsLowered;
  const TColor c1 = lowered ? ShadColor() : HighColor();
  const TColor c2 = lowered ? HighColor() : ShadColor();
  const int w = Width();
  const int h = Height();
  switch (Shape()) {
    case bsBox:
      BevelRect(dc, {0, 0, w - 1, h - 1}, c1, c2);
      break;
    case bsFrame:
      // The two outlines lie one pixel apart: with w = 10, c2 spans 1 to 9 and c1 spans 0 to 8. c1
      // comes second and wins where they cross.
      BevelRect(dc, {1, 1, w - 1, h - 1}, c2, c2);
      BevelRect(dc, {0, 0, w - 2, h - 2}, c1, c1);
      break;
    case bsTopLine:
      Line(dc, c1, {0, 0}, {w, 0});
      Line(dc, c2, {0, 1}, {w, 1});
      break;
    case bsBottomLine:
      Line(dc, c1, {0, h - 2}, {w, h - 2});
      Line(dc, c2, {0, h - 1}, {w, h - 1});
      break;
    case bsLeftLine:
      Line(dc, c1, {0, 0}, {0, h});
      Line(dc, c2, {1, 0}, {1, h});
      break;
    case bsRightLine:
      Line(dc, c1, {w - 2, 0}, {w - 2, h});
      Line(dc, c2, {w - 1, 0}, {w - 1, h});
      break;
    case bsSpacer:
      break;
  }
}
