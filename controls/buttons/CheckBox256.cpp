/*
 * Paints a check box and follows the mouse over it. WM_PAINT goes through the virtual PaintCheck
 * to PaintCheckWith, which sets up a canvas, draws the box or hands it to OnDrawCheckBox, and then
 * calls the caption painter it was given. DrawBox reads the enabled, pressed, hot and checked
 * states afresh at each paint, so a state change needs only a repaint.
 */
#include "controls/buttons/CheckBox256.h"

#include "controls/style/StylePainter.h"
#include "graphics/device/ColorGradients.h"
#include "platform/vcl/controls/buttons/CheckBox.h"

namespace {

constexpr int kBoxSize = 13;
constexpr TColor kCheckGreen = 0x008000;

void Ring(HDC dc, RECT rect, TColor color) { DrawEdgeLines(dc, rect, color, color); }

}  // namespace

TCheckBox256::TCheckBox256(TComponent* owner) : TPaletteButton<TCheckBox>(owner) {}

void TCheckBox256::Click() {
  TPaletteButton<TCheckBox>::Click();
  Repaint();
}

void TCheckBox256::DrawBox(TCanvas& canvas, RECT box, TColor boxColor) {
  const HDC dc = canvas.Handle();
  if (!Enabled()) {
    canvas.FillRect(box);
    canvas.Brush()->SetColor(BackColor());
  } else {
    const COLORREF box24 = ColorToRGB(boxColor);
    // Holding the button doubles the light change at the top of the gradient, from -30 to -60; the
    // bottom keeps the plain box colour.
    const COLORREF top = ChangeColorLight(box24, Pressed() ? -60 : -30);
    VColorGradient(dc, top, box24, box.left, box.top, box.right, box.bottom);
  }
  if (Hot() && !Pressed()) {
    // Works on a copy, because the frame below still needs the full box.
    RECT ring = box;
    InflateRect(&ring, -1, -1);
    Ring(dc, ring, ChangeColorLight(ColorToRGB(GradientColor2()), -40));
    InflateRect(&ring, -1, -1);
    Ring(dc, ring, GradientColor2());
  }
  if (Ctl3D()) {
    DrawSunkenFrame(dc, box, BackColor(), HighColor(), ShadColor());
  } else {
    Ring(dc, box, ShadColor());
  }
  InflateRect(&box, -2, -2);
  if (Checked()) DrawCheckMark(dc, box.left, box.top, Enabled() ? kCheckGreen : ShadColor());
}

void TCheckBox256::PaintCheck(HDC dest, TColor boxColor, bool erase) {
  PaintCheckWith(dest, boxColor, erase, [this](TCanvas& canvas) { PaintCaption(canvas, Checked()); });
}

void TCheckBox256::PaintCheckWith(HDC dest, TColor boxColor, bool erase,
                                  const std::function<void(TCanvas&)>& paintCaption) {
  TCanvas canvas;
  canvas.SetHandle(dest);
  canvas.SetFont(Font());
  const TRealizedPalette selectedPalette(dest, PaletteHandle());
  if (erase) {
    canvas.Brush()->SetColor(BackColor());
    canvas.FillRect(ClientRect());
  }
  // Subtracting 12 for a box of 13 puts the odd row above it: a client height of 20 gives rows 4
  // to 16, with four rows free above and three below.
  const int top = (ClientHeight() - 12) / 2;
  const RECT box{BoxLeft(kBoxSize), top, BoxLeft(kBoxSize) + kBoxSize, top + kBoxSize};
  if (OnDrawCheckBox) {
    OnDrawCheckBox(this, &canvas, box, Checked());
  } else {
    DrawBox(canvas, box, boxColor);
  }
  if (erase) paintCaption(canvas);
}

void TCheckBox256::Dispatch(TMessage& message) {
  // WM_ERASEBKGND is answered in here without erasing, which is why WM_PAINT below has to paint
  // with erase set.
  if (DispatchCommon(message)) return;
  switch (message.Msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(Handle(), &paint);
      PaintCheck(dc, clWindow, true);
      EndPaint(Handle(), &paint);
      message.Result = 0;
      return;
    }
    case WM_MOUSEMOVE:
      TPaletteButton<TCheckBox>::Dispatch(message);
      // Runs after the inherited handling; it repaints only when the hot state changes.
      TrackHot(message.LParam);
      return;
    default:
      TPaletteButton<TCheckBox>::Dispatch(message);
  }
}
