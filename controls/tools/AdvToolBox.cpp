/*
 * Fills in what the base button leaves open: an image from a shared image list, or the caption
 * drawn by GDI. The list is not owned, so the button links itself to the list's changes and asks
 * to be told when it is freed.
 */
#include "controls/tools/AdvToolBox.h"

#include "platform/text/Text.h"

TAdvToolBox::TAdvToolBox(TComponent* owner) : TToolButtonBase(owner) {
  imageChangeLink_.OnChange = [this](TPersistent*) { Invalidate(); };
}

TAdvToolBox::~TAdvToolBox() = default;

void TAdvToolBox::SetImages(TImageList* images) {
  if (images_ != nullptr) images_->UnRegisterChanges(&imageChangeLink_);
  images_ = images;
  if (images != nullptr) {
    images->RegisterChanges(&imageChangeLink_);
    images->FreeNotification(this);
  }
  TakeParentScheme();
  Invalidate();
}

void TAdvToolBox::Notification(TComponent* component, TOperation operation) {
  TToolButtonBase::Notification(component, operation);
  // The list can be freed before the button; the pointer is dropped so that HasImage then answers
  // false and the caption is drawn.
  if (operation == opRemove && component == images_) images_ = nullptr;
}

bool TAdvToolBox::HasImage() const {
  return images_ != nullptr && ImageIndex() >= 0 && ImageIndex() < images_->Count();
}

void TAdvToolBox::DrawImage(TCanvas& canvas, int offset) {
  images_->Draw(&canvas, (Width() - images_->Width()) / 2 + offset,
                (Height() - images_->Height()) / 2 + offset, ImageIndex());
}

void TAdvToolBox::DrawCaption(TCanvas& canvas, RECT rect) {
  const std::string text = Caption();
  DrawTextA(canvas.Handle(), text.c_str(), int(text.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
