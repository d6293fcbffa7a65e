/*
 * Draws nested one-pixel rings, shrinking the caller's rect.
 */
#include "platform/vcl/controls/base/Frame3D.h"

void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width) {
  canvas->Pen()->SetWidth(1);
  // Makes right and bottom inclusive: {0,0,10,10} with width 1 draws at 0 and 9 and ends as
  // {1,1,9,9}.
  --rect.bottom;
  --rect.right;
  for (int i = 0; i < width; ++i) {
    canvas->Pen()->SetColor(topColor);
    POINT top[] = {{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}};
    canvas->Polyline(top, 3);
    canvas->Pen()->SetColor(bottomColor);
    // Polyline omits its end point, hence left - 1.
    POINT bottom[] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left - 1, rect.bottom}};
    canvas->Polyline(bottom, 3);
    ++rect.left;
    ++rect.top;
    --rect.right;
    --rect.bottom;
  }
  ++rect.bottom;
  ++rect.right;
}
