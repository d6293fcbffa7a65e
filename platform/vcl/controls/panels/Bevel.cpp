/*
 * Draws a bevel from two colours, highlight and shadow, which swap between top and bottom when the
 * style changes from raised to lowered; the setters just store a value and invalidate, and Paint
 * works the rest out from the current size.
 */
#include "platform/vcl/controls/panels/Bevel.h"

#include "platform/vcl/controls/base/Frame3D.h"

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
  style_ = style;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  TColor top = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor bottom = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = Width();
  int h = Height();
  // LineTo leaves out its end pixel, so a line to w fills columns 0 to w - 1.
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  RECT rect{0, 0, w, h};
  switch (shape_) {
    case bsBox:
      Frame3D(canvas, rect, top, bottom, 1);
      break;
    // Two one-pixel frames offset by a pixel make a groove or ridge: at 50 by 50 the first spans 1
    // to 49 and the second 0 to 48. The second is drawn over the first where they cross.
    case bsFrame: {
      RECT outer{1, 1, w, h};
      Frame3D(canvas, outer, bottom, bottom, 1);
      RECT inner{0, 0, w - 1, h - 1};
      Frame3D(canvas, inner, top, top, 1);
      break;
    }
    case bsTopLine:
      line(top, 0, 0, w, 0);
      line(bottom, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(top, 0, h - 2, w, h - 2);
      line(bottom, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(top, 0, 0, 0, h);
      line(bottom, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(top, w - 2, 0, w - 2, h);
      line(bottom, w - 1, 0, w - 1, h);
      break;
    case bsSpacer:
      break;
  }
}
