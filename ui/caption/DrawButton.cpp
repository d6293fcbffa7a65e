/*
 * Draws a small caption button from lines and reports clicks through OnButtonClick. Mouse messages
 * set the hot and pressed flags, each change invalidates the button, and Paint draws the frame and
 * then the glyph from those flags. Frame colours come from the parent, which must be a
 * TCustomControl256 for anything to be painted.
 */
#include "ui/caption/DrawButton.h"

#include "controls/scheme/Control256.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/ScopedPen.h"
#include "platform/vcl/forms/Forms.h"

TDrawButton::TDrawButton(TComponent* owner) : TGraphicControl(owner) {
  SetShowHint(true);
  SetBounds(Left(), Top(), 16, 16);
}

void TDrawButton::SetKind(int kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  Invalidate();
}

void TDrawButton::SetFlatStyle(bool flat) {
  if (flatStyle_ == flat) return;
  flatStyle_ = flat;
  Invalidate();
}

// Called on every mouse move, so the comparison prevents a repaint for each one.
void TDrawButton::SetHot(bool hot) {
  if (hot_ == hot) return;
  hot_ = hot;
  Invalidate();
}

void TDrawButton::Click() {
  // The bar's handler runs before the inherited click handling.
  if (OnButtonClick) OnButtonClick(this);
  TGraphicControl::Click();
}

void TDrawButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case CM_GETPALETTEHANDLE:
      message.Result = LRESULT(palette_);
      return;
    // Enter and leave still go on to the base class, unlike the two messages answered above.
    case CM_MOUSEENTER:
      SetHot(true);
      break;
    case CM_MOUSELEAVE:
      SetHot(false);
      break;
    default:
      break;
  }
  TGraphicControl::Dispatch(message);
}

void TDrawButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) leftDown_ = true;
  Invalidate();
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TDrawButton::MouseMove(TShiftState shift, int x, int y) {
  // With the button held, moves may come from outside the bounds, so hot is worked out from the
  // position.
  SetHot(x >= 0 && y >= 0 && x < Width() && y < Height());
  TGraphicControl::MouseMove(shift, x, y);
}

void TDrawButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) leftDown_ = false;
  Invalidate();
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TDrawButton::DrawFrame(HDC dc) {
  auto* parent = dynamic_cast<TCustomControl256*>(Parent());
  if (kind_ == 3 || (flatStyle_ && !hot_)) return;
  // Looks pressed only while the pointer is over it; dragging off raises it again, though
  // leftDown_ stays set.
  const bool sunken = hot_ && leftDown_;
  const TColor high = parent->HighColor(), shad = parent->ShadColor();
  DrawFrame3D(dc, {0, 0, Width(), Height()}, sunken ? shad : high, sunken ? high : shad);
}

void TDrawButton::DrawGlyph(HDC dc) {
  const int w = ClientWidth(), h = ClientHeight();
  // The maximise box has a thin pen because its second line at y = 4 thickens the top edge.
  const TScopedPen pen(dc, ColorToRGB(Color()), PS_SOLID, kind_ == 2 ? 1 : 2);
  const auto line = [dc](int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
  };
  switch (kind_) {
    case 0:
      line(4, 4, w - 4, h - 4);
      line(4, h - 4, w - 4, 4);
      break;
    case 1:
      line(4, h - 5, w - 4, h - 5);
      break;
    case 2: {
      const POINT outline[] = {{3, 3}, {w - 3, 3}, {w - 3, h - 4}, {3, h - 4}, {3, 3}};
      Polyline(dc, outline, 5);
      line(3, 4, w - 3, 4);
      break;
    }
    default:
      break;
  }
}

void TDrawButton::Paint() {
  // DrawFrame uses the result of the same cast without a check, so this test must come first.
  if (dynamic_cast<TCustomControl256*>(Parent()) == nullptr) return;
  const HDC dc = Canvas()->Handle();
  DrawFrame(dc);
  DrawGlyph(dc);
}
