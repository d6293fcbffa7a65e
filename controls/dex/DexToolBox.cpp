/*
 * Supplies the tool button base with the image or caption to draw. An image needs a strip that
 * holds a picture and an ImageIndex within its count. The strip belongs to others, and the button
 * forgets it when told of its removal.
 */
#include "controls/dex/DexToolBox.h"

#include "platform/text/Text.h"

namespace {

// How strongly a disabled button's image shows.
constexpr int kDisabledPercent = 30;

}  // namespace

TDexToolBox::TDexToolBox(TComponent* owner) : TToolButtonBase(owner) {}

void TDexToolBox::SetImages(TDEXImage* images) {
  images_ = images;
  if (images != nullptr) images->FreeNotification(this);
  TakeParentScheme();
  Invalidate();
}

void TDexToolBox::SetCaptionW(const std::u16string& caption) {
  if (captionW_ == caption) return;
  captionW_ = caption;
  Invalidate();
}

void TDexToolBox::Notification(TComponent* component, TOperation operation) {
  TToolButtonBase::Notification(component, operation);
  if (operation == opRemove && component == images_) images_ = nullptr;
}

bool TDexToolBox::HasImage() const {
  return images_ != nullptr && !images_->DEXBitmap()->IsEmpty() && ImageIndex() >= 0 &&
         ImageIndex() < images_->Count();
}

// Uses images_ unchecked, so HasImage must hold. Offset shifts the centred image equally right and
// down.
void TDexToolBox::DrawImage(TCanvas& canvas, int offset) {
  const int x = (Width() - images_->Width()) / 2 + offset;
  const int y = (Height() - images_->Height()) / 2 + offset;
  if (Enabled()) {
    images_->Draw(canvas, x, y, ImageIndex());
  } else {
    images_->DrawMerge(canvas, x, y, kDisabledPercent, ImageIndex());
  }
}

void TDexToolBox::DrawCaption(TCanvas& canvas, RECT rect) {
  // DT_NOPREFIX shows an ampersand as itself, and DT_VCENTER works only together with
  // DT_SINGLELINE.
  DrawTextW(canvas.Handle(), captionW_.c_str(), int(captionW_.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
