/*
 * Sets the canvas to the control's font and colour, then lets OnPaint draw, if assigned.
 */
#include "platform/vcl/controls/pictures/PaintBox.h"

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  Canvas()->Font()->Assign(Font());
  Canvas()->Brush()->SetColor(Color());
  if (OnPaint) OnPaint(this);
}
