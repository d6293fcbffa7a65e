/*
 * Draws an etched frame whose top edge runs through the middle of the caption, and narrows
 * ClientRect to the space inside it.
 */
#include "platform/vcl/controls/panels/GroupBox.h"

#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/windows/WinUser.h"

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 185, 105);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

RECT TGroupBox::ClientRect() const {
  // Font height can be negative, hence the absolute value: at -11 the caption takes 13 pixels, and
  // a 185 by 105 box leaves 2, 13, 183, 103.
  RECT rect = TCustomControl::ClientRect();
  // Room for the caption's line above and the frame around.
  int captionHeight = std::abs(Font()->Height()) + 2;
  rect.left += 2;
  rect.top += captionHeight;
  rect.right -= 2;
  rect.bottom -= 2;
  return rect;
}

void TGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  RECT all{0, 0, Width(), Height()};
  canvas->FillRect(all);
  int textHeight = canvas->TextHeight("0");
  RECT frame{0, textHeight / 2, Width(), Height()};
  DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (Caption().empty()) return;
  // Wipes the frame behind the caption with a pixel to spare on each side: text 40 wide clears 8
  // to 50 and is drawn from 9.
  RECT text{8, 0, 8 + canvas->TextWidth(Caption()) + 2, textHeight};
  canvas->FillRect(text);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(9, 0, Caption());
}
