/*
 * Finds the neighbour to resize when the left button goes down and sets its size on mouse moves
 * until a button is released. dragged_ holds the state of the drag: MouseDown sets it, and while
 * it is null moves and releases get only the inherited handling. The bar never sets its own
 * position during a drag; following the neighbour is left to the parent's alignment.
 */
#include "platform/vcl/controls/bars/Splitter.h"

#include <algorithm>

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
  SetParentColor(true);
}

void TSplitter::SetBeveled(bool beveled) {
  if (beveled_ == beveled) return;
  beveled_ = beveled;
  Invalidate();
}

TControl* TSplitter::ResizedControl() const {
  if (Parent() == nullptr) return nullptr;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    const bool touches = Align() == alLeft     ? c->Left() + c->Width() == Left()
                         : Align() == alRight  ? c->Left() == Left() + Width()
                         : Align() == alTop    ? c->Top() + c->Height() == Top()
                         : Align() == alBottom ? c->Top() == Top() + Height()
                                               : false;
    if (touches) return c;
  }
  return nullptr;
}

void TSplitter::Paint() { DrawBar(Color(), clBtnHighlight, clBtnShadow); }

void TSplitter::DrawBar(TColor back, TColor high, TColor shad) {
  TCanvas* canvas = Canvas();
  RECT r{0, 0, Width(), Height()};
  canvas->Brush()->SetColor(back);
  canvas->FillRect(r);
  if (beveled_) {
    if (Horizontal())
      InflateRect(&r, 2, -1);
    else
      InflateRect(&r, -1, 2);
    // An upright bar of 3 by 100 gives 1, -2, 2, 102 here: the high frame falls on column 2, the
    // shad frame on column 0, and the column between keeps the back colour.
    RECT frame = r;
    OffsetRect(&frame, 1, 1);
    canvas->Brush()->SetColor(high);
    canvas->FrameRect(frame);
    OffsetRect(&frame, -2, -2);
    canvas->Brush()->SetColor(shad);
    canvas->FrameRect(frame);
  }
  if (OnPaint) OnPaint(this);
}

// The bar can move during the drag, so x and y alone would shift under a still mouse; adding the
// bar's own position cancels that.
int TSplitter::AxisPosition(int x, int y) const { return Horizontal() ? Top() + y : Left() + x; }

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  dragged_ = ResizedControl();
  if (dragged_ == nullptr) return;
  dragStart_ = AxisPosition(x, y);
  startSize_ = Horizontal() ? dragged_->Height() : dragged_->Width();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (dragged_ == nullptr) return;
  const int delta = AxisPosition(x, y) - dragStart_;
  const bool grows = Align() == alLeft || Align() == alTop;
  // Measured from the size at the press, not from the last move: a start of 120 and a move of +15
  // give 135 for an alLeft bar and 105 for an alRight one.
  int size = std::max(minSize_, startSize_ + (grows ? delta : -delta));
  bool accept = true;
  if (OnCanResize) OnCanResize(this, size, accept);
  if (!accept) return;
  if (Horizontal())
    dragged_->SetHeight(size);
  else
    dragged_->SetWidth(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (dragged_ == nullptr) return;
  // Cleared first, so OnMoved runs with the drag already over.
  dragged_ = nullptr;
  if (OnMoved) OnMoved(this);
}
