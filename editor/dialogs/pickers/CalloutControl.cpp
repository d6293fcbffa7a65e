/*
 * Shapes and paints a popup balloon around a picture it does not own. Setting the picture, or
 * creating the window with one already set, goes through BuildShape, which sizes the window and
 * clips it to a rounded body joined to a pointer. Paint draws the same outline from the same
 * Pointer corners, so region and drawing have to change together. ShowAt only moves and shows the
 * finished balloon, so the picture should be set first.
 */
#include "editor/dialogs/pickers/CalloutControl.h"

#include "platform/gdi/Gdi.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowGeometry.h"

namespace vxedit {

namespace {

// The picture starts at 65, 5, so these margins leave 72 - 65 = 7 pixels at its right and 12 - 5 =
// 7 below it.
constexpr int kMarginWidth = 72;
constexpr int kMarginHeight = 12;
constexpr int kCorner = 40;
constexpr int kPointerHalf = 8;
constexpr int kPictureLeft = 65;
constexpr int kPictureTop = 5;
constexpr TColor kBalloonColor = TColor(0xDCFFFF);  // RGB(255, 255, 220)

}  // namespace

TCalloutControl::TCalloutControl(TComponent* owner) : TCustomControl(owner) {}

void TCalloutControl::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // WS_CHILD and WS_POPUP exclude each other. As a popup the balloon is placed in screen
  // coordinates and can reach outside the tool window.
  params.Style = (params.Style & ~DWORD(WS_CHILD)) | WS_POPUP;
  params.ExStyle |= WS_EX_TOOLWINDOW;
}

void TCalloutControl::CreateWnd() {
  TCustomControl::CreateWnd();
  if (bitmap_ != nullptr) BuildShape();
}

void TCalloutControl::SetBitmap(TBitmap* bitmap) {
  bitmap_ = bitmap;
  if (bitmap != nullptr) bitmap->SetTransparent(true);
  if (HandleAllocated()) BuildShape();
}

std::array<POINT, 3> TCalloutControl::Pointer() const {
  const int middle = Height() / 2;
  return {POINT{kPointerWidth, middle - kPointerHalf}, POINT{0, middle},
          POINT{kPointerWidth, middle + kPointerHalf}};
}

void TCalloutControl::BuildShape() {
  ShowWindow(Handle(), SW_HIDE);
  // The window owns its region: replacing it deletes the old one.
  SetWindowRgn(Handle(), 0, FALSE);
  if (bitmap_ == nullptr) return;
  const int width = bitmap_->Width() + kMarginWidth;
  const int height = bitmap_->Height() + kMarginHeight;
  // Must come before Pointer(), which works from the new Height: a 200 by 100 picture gives 272 by
  // 112 and a tip at y 56.
  SetBounds(Left(), Top(), width, height);
  const HRGN shape = CreateRoundRectRgn(kPointerWidth, 0, width, height, kCorner, kCorner);
  const std::array<POINT, 3> pointer = Pointer();
  const HRGN triangle = CreatePolygonRgn(pointer.data(), int(pointer.size()), WINDING);
  CombineRgn(shape, shape, triangle, RGN_OR);
  DeleteObject(triangle);
  SetWindowRgn(Handle(), shape, TRUE);
}

void TCalloutControl::ShowAt(int x, int y) {
  SetBounds(x, y - Height() / 2, Width(), Height());
  SetWindowPos(Handle(), 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TCalloutControl::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Pen()->SetColor(clBlack);
  canvas.Pen()->SetWidth(1);
  canvas.Pen()->SetStyle(psInsideFrame);
  canvas.Brush()->SetColor(kBalloonColor);
  const std::array<POINT, 3> pointer = Pointer();
  canvas.Polygon(pointer.data(), int(pointer.size()));
  canvas.RoundRect(kPointerWidth, 0, ClientWidth() - 1, ClientHeight() - 1, kCorner, kCorner);
  // The pointer joins the balloon without a line between them.
  canvas.Pen()->SetColor(kBalloonColor);
  // LineTo leaves out its end point, so the line covers only the gap between the pointer's two
  // edges.
  canvas.MoveTo(kPointerWidth, pointer[0].y + 1);
  canvas.LineTo(kPointerWidth, pointer[2].y);
  if (bitmap_ != nullptr) canvas.Draw(kPictureLeft, kPictureTop, bitmap_);
}

void TCalloutControl::Dispatch(::TMessage& message) {
  if (message.Msg == WM_ERASEBKGND) {
    message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(message);
}

}  // namespace vxedit
