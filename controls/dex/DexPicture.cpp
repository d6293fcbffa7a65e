/*
 * Shows image 0 of a strip it does not own, at the corner or centred, and draws whole DEX pictures
 * for other code. Setters repaint only on a real change.
 */
#include "controls/dex/DexPicture.h"

#include "graphics/device/DibDeviceDrawing.h"
#include "graphics/exports/DibObjectExports.h"

TDexPicture::TDexPicture(TComponent* Owner) : TGraphicControl(Owner) {}

TDexPicture::~TDexPicture() = default;

void TDexPicture::SetCenter(bool Value) {
  if (Value == center_) return;
  center_ = Value;
  Invalidate();
}

void TDexPicture::SetPicture(TDEXImage* Value) {
  if (Value == picture_) return;
  // The notification moves along with the pointer, so the control hears only of the strip it
  // shows.
  if (picture_ != nullptr) picture_->RemoveFreeNotification(this);
  picture_ = Value;
  if (picture_ != nullptr) picture_->FreeNotification(this);
  Invalidate();
}

void TDexPicture::Notification(TComponent* Component, TOperation Operation) {
  TGraphicControl::Notification(Component, Operation);
  // Without this, Paint would use a freed strip.
  if (Operation == opRemove && Component == picture_) picture_ = nullptr;
}

void TDexPicture::Paint() {
  TCanvas& canvas = *Canvas();
  if (ComponentState().Contains(csDesigning)) {
    canvas.Pen()->SetStyle(psDash);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(0, 0, Width(), Height());
  }
  if (picture_ == nullptr) return;
  int x = 0;
  int y = 0;
  if (center_) {
    // A picture larger than the control gets a negative offset and is cut on both sides: 40 wide
    // in 30 starts at -5.
    x = (ClientWidth() - picture_->Width()) / 2;
    y = (ClientHeight() - picture_->Height()) / 2;
  }
  picture_->Draw(canvas, x, y, 0);
}

void DrawDexBitmap(const TDEXBitmap& Bitmap, TCanvas& Canvas, int X, int Y) {
  if (Bitmap.IsEmpty()) return;
  dibDraw(Bitmap.Dib(), Canvas.Handle(), X, Y);
}

void DrawDexBitmapMerged(const TDEXBitmap& Bitmap, TCanvas& Canvas, int X, int Y, int Percent) {
  if (Bitmap.IsEmpty()) return;
  dibDrawMergeDC(Canvas.Handle(), X, Y, Bitmap.Dib(), static_cast<WORD>(Percent));
}
