/*
 * Lets the user drag a control by its own surface, with the mouse captured from press to release.
 * The press stores the grab point in client coordinates, and each move turns the distance from it
 * into a new place in the parent, which the owner's handler may refuse. Without a parent no drag
 * starts, though the control still takes the focus.
 */
#include "ui/dragwin/DragWin.h"

#include "controls/style/StylePainter.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/window/UserTypes.h"

TDragWin::TDragWin(TComponent* owner) : TCustomControl256(owner) {
  SetBounds(0, 0, 100, 32);
  SetCursor(crHandPoint);
  SetTabStop(true);
}

void TDragWin::SetDirection(TDragDirection direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  // Indexed by TDragDirection, so the order must match the enum.
  static constexpr TCursor kCursors[] = {crHandPoint, crHSplit, crVSplit};
  SetCursor(kCursors[direction]);
}

void TDragWin::StartDrag(POINT grab) {
  if (CanFocus()) SetFocus();
  if (Parent() == nullptr) return;
  grab_ = grab;
  SetCapture(Handle());
  dragging_ = true;
}

void TDragWin::DragTo(POINT point) {
  if (!dragging_ || Parent() == nullptr) return;
  const int dx = direction_ == ddVertical ? 0 : point.x - grab_.x;
  const int dy = direction_ == ddHorizontal ? 0 : point.y - grab_.y;
  // The pointer resting on the grab (the move that follows the capture or
  // the window's own move) is no drag to ask the owner about.
  if (dx == 0 && dy == 0) return;
  // The window follows the pointer, which brings the grab point back under it. From (50, 40),
  // grabbed at (10, 10), a pointer at client (30, 25) gives (20, 15) and the place (70, 55); the
  // next distance is zero. After a veto the distance remains, so the owner is asked again.
  const POINT place = Parent()->ScreenToClient(ClientToScreen({dx, dy}));
  bool canMove = true;
  if (OnMove) OnMove(this, place.x, place.y, canMove);
  if (canMove) SetBounds(place.x, place.y, Width(), Height());
  SetCapture(Handle());
}

void TDragWin::Dispatch(TMessage& message) {
  const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      TCustomControl256::Dispatch(message);
      StartDrag(point);
      return;
    case WM_MOUSEMOVE:
      TCustomControl256::Dispatch(message);
      DragTo(point);
      return;
    case WM_LBUTTONUP:
      dragging_ = false;
      ReleaseCapture();
      TCustomControl256::Dispatch(message);
      return;
    case WM_ERASEBKGND:
      // Claims the erase as done to avoid flicker: Paint covers the whole client area, and an
      // OnPaint handler has to do the same.
      message.Result = 1;
      return;
    case CM_FOCUSCHANGED:
    case CM_TEXTCHANGED:
      TCustomControl256::Dispatch(message);
      Invalidate();
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}

void TDragWin::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  if (OnPaint) {
    OnPaint(this);
    return;
  }
  const HDC dc = canvas->Handle();
  RECT rect = ClientRect();
  FillRectColor(dc, rect, BackColor());
  DrawEdgeLines(dc, rect, BackColor(), TColor(clBlack));
  InflateRect(&rect, -1, -1);
  DrawEdgeLines(dc, rect, HighColor(), ShadColor());
  SetBkMode(dc, TRANSPARENT);
  const std::string caption = Caption();
  canvas->TextRect(rect, (Width() - canvas->TextWidth(caption)) / 2,
                   (Height() - canvas->TextHeight(caption)) / 2, caption);
  if (Focused()) {
    InflateRect(&rect, -2, -2);
    canvas->DrawFocusRect(rect);
  }
}
