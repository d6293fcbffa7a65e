/*
 * Draws the list box's sunken edge in the scheme's colors instead of the system's. WM_NCPAINT is
 * answered without the inherited painting, and the edge is drawn again after each WM_PAINT.
 */
#include "controls/lists/ListBox256.h"

#include "controls/style/StylePainter.h"

TCustomListBox256::TCustomListBox256(TComponent* owner) : TPaletteAware<TListBox>(owner) {}

void TCustomListBox256::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  // The edge is a window style chosen in CreateParams, so it changes only with a new window; Ctl3D
  // affects painting alone.
  RecreateWnd();
}

void TCustomListBox256::SetCtl3D(bool ctl3D) {
  if (ctl3D_ == ctl3D) return;
  ctl3D_ = ctl3D;
  Invalidate();
}

void TCustomListBox256::CreateParams(TCreateParams& params) {
  TPaletteAware<TListBox>::CreateParams(params);
  if (borderStyle_ != bsSingle) params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
}

void TCustomListBox256::DrawBorder() {
  if (!HandleAllocated() || borderStyle_ != bsSingle || !ctl3D_) return;
  DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TCustomListBox256::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
      message.Result = 1;
      DrawBorder();
      return;
    case WM_PAINT:
      TPaletteAware<TListBox>::Dispatch(message);
      DrawBorder();
      return;
    default:
      TPaletteAware<TListBox>::Dispatch(message);
  }
}
