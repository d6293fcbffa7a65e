/*
 * Shows a picture in a graphic control. Setters and the picture's own OnChange all lead to
 * PictureChanged, which brings transparency, size and the opaque flag up to date before
 * repainting.
 */
#include "platform/vcl/controls/pictures/Image.h"

#include "platform/vcl/graphics/Bitmap.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(new TPicture) {
  SetBounds(0, 0, 105, 105);
  picture_->OnChange = [this](TPersistent*) { PictureChanged(); };
}

// The handler holds this, so it must not fire while the control is being destroyed.
TImage::~TImage() { picture_->OnChange = nullptr; }

TCanvas* TImage::Canvas() {
  TBitmap* bitmap = picture_->Bitmap();
  if (bitmap->Empty()) bitmap->SetSize(Width(), Height());
  return bitmap->Canvas();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  PictureChanged();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  PictureChanged();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  PictureChanged();
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  PictureChanged();
}

void TImage::PictureChanged() {
  if (drawing_) return;
  TGraphic* graphic = picture_->Graphic();
  if (graphic != nullptr) {
    // SetTransparent can raise OnChange, which would enter this method again.
    drawing_ = true;
    graphic->SetTransparent(transparent_);
    drawing_ = false;
    if (autoSize_ && !graphic->Empty()) SetBounds(Left(), Top(), graphic->Width(), graphic->Height());
  }
  // Opaque only if the picture covers the control. AutoSize has been applied by now, so the new
  // size is compared: 200 by 100 does not cover 105 by 105.
  SetControlStyle(graphic != nullptr && !transparent_ &&
                          (stretch_ || (graphic->Width() >= Width() && graphic->Height() >= Height()))
                      ? ControlStyle().Include(csOpaque)
                      : ControlStyle().Exclude(csOpaque));
  Invalidate();
}

RECT TImage::DestRect() const {
  TGraphic* graphic = picture_->Graphic();
  if (stretch_) return {0, 0, Width(), Height()};
  int w = graphic->Width();
  int h = graphic->Height();
  // A width of 50 in 105 starts at 27; a width of 205 starts at -50 and is cut on both sides.
  if (center_) return {(Width() - w) / 2, (Height() - h) / 2, (Width() - w) / 2 + w, (Height() - h) / 2 + h};
  return {0, 0, w, h};
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  // A change raised by the drawing itself must not invalidate the control again.
  drawing_ = true;
  TGraphicControl::Canvas()->StretchDraw(DestRect(), graphic);
  drawing_ = false;
}
