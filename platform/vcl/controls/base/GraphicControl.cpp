/*
 * Paints a windowless control by lending its canvas the device context carried in WM_PAINT's
 * WParam.
 */
#include "platform/vcl/controls/base/GraphicControl.h"

#include "platform/windows/WinUser.h"

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(new TControlCanvas) {
  canvas_->SetControl(this);
}

TGraphicControl::~TGraphicControl() { canvas_->FreeHandle(); }

void TGraphicControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT) return TControl::Dispatch(message);
  HDC dc = HDC(message.WParam);
  if (dc == 0) return;
  // Releases a self-obtained context before the message's handle replaces it.
  canvas_->FreeHandle();
  canvas_->SetHandle(dc);
  Paint();
  canvas_->SetHandle(0);
}
