/*
 * Paints a radio button from images and follows mouse, focus and check changes. PaintRadio
 * computes the button's square and passes it to PaintRadioIn, which clears the background, draws
 * the image or calls OnDrawButton, and adds the caption on a full paint. Dispatch lets
 * DispatchCommon try each message first and handles here what needs an extra repaint.
 */
#include "controls/buttons/RadioButton256.h"

#include "controls/style/StylePainter.h"
#include "platform/vcl/controls/buttons/RadioButton.h"

namespace {

constexpr int kButtonSize = 16;
constexpr int kCircle = 0;
constexpr int kCircleDisabled = 1;
constexpr int kCircleHot = 2;

}  // namespace

TRadioButton256::TRadioButton256(TComponent* owner) : TPaletteButton<TRadioButton>(owner) {}

void TRadioButton256::Click() {
  TPaletteButton<TRadioButton>::Click();
  Repaint();
}

void TRadioButton256::PaintRadio(HDC dest, TColor, bool erase) {
  const int top = (ClientHeight() - 13) / 2;
  const RECT button{BoxLeft(kButtonSize), top, BoxLeft(kButtonSize) + kButtonSize, top + kButtonSize};
  PaintRadioIn(dest, button, erase, [this](TCanvas& canvas) { PaintCaption(canvas, Checked()); });
}

void TRadioButton256::PaintRadioIn(HDC dest, const RECT& button, bool erase,
                                   const std::function<void(TCanvas&)>& paintCaption) {
  TCanvas canvas;
  canvas.SetHandle(dest);
  canvas.SetFont(Font());
  canvas.Brush()->SetColor(BackColor());
  const TRealizedPalette selectedPalette(dest, PaletteHandle());
  // Without erase only the square is cleared: an earlier mark goes away while the caption stays on
  // screen.
  canvas.FillRect(erase ? ClientRect() : button);
  if (OnDrawButton) {
    OnDrawButton(this, &canvas, button, Checked());
  } else {
    // Disabled wins over hot, and a held button shows the plain circle even under the mouse.
    const int kind = !Enabled() ? kCircleDisabled : Hot() && !Pressed() ? kCircleHot : kCircle;
    const HDC dc = canvas.Handle();
    DrawCheckBoxImage(dc, button.left, button.top, kind);
    if (Checked()) DrawRadioImage(dc, button.left, button.top, Enabled());
  }
  if (erase) paintCaption(canvas);
}

void TRadioButton256::Dispatch(TMessage& message) {
  if (DispatchCommon(message)) {
    // DispatchCommon repaints on the press but only clears the pressed state on the release, so
    // the released look has to be painted here.
    if (message.Msg == WM_LBUTTONUP) Repaint();
    return;
  }
  switch (message.Msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(Handle(), &paint);
      PaintRadio(dc, clWindow, true);
      EndPaint(Handle(), &paint);
      message.Result = 0;
      return;
    }
    case WM_KILLFOCUS:
      TPaletteButton<TRadioButton>::Dispatch(message);
      // The caption carries the focus rectangle, so it must be painted again when the focus goes.
      Repaint();
      return;
    case WM_MOUSEMOVE:
      TPaletteButton<TRadioButton>::Dispatch(message);
      // Leaving the button cancels its pressed look.
      if (TrackHot(message.LParam) && !Hot()) ForgetPress();
      return;
    case BM_SETCHECK: {
      TPaletteButton<TRadioButton>::Dispatch(message);
      // Without a window there is nothing to paint on, and in the VCL asking for Handle() would
      // create one.
      if (!HandleAllocated()) return;
      const HDC dc = GetDC(Handle());
      // Only the button changes with the check, so the caption is not redrawn.
      PaintRadio(dc, clWindow, false);
      ReleaseDC(Handle(), dc);
      return;
    }
    default:
      TPaletteButton<TRadioButton>::Dispatch(message);
  }
}
