/*
 * Ties one image list to one control: SetImages moves the change link from the old list to the
 * new, and Send passes the pointer, null included, to the window.
 */
#include "platform/vcl/controls/base/WindowImages.h"

TWindowImages::TWindowImages(TWinControl* control, UINT message, WPARAM kind)
    : control_(control), message_(message), kind_(kind) {
  link_.OnChange = [this](TPersistent*) { control_->Invalidate(); };
}

TWindowImages::~TWindowImages() {
  if (images_ != nullptr) images_->UnRegisterChanges(&link_);
}

void TWindowImages::SetImages(TImageList* images) {
  if (images_ != nullptr) images_->UnRegisterChanges(&link_);
  images_ = images;
  if (images_ != nullptr) {
    images_->RegisterChanges(&link_);
    images_->FreeNotification(control_);
  }
  Send();
}

void TWindowImages::Send() {
  // Without a window nothing is sent, so Send must be called again once there is one.
  if (control_->HandleAllocated())
    control_->Perform(message_, kind_, LPARAM(static_cast<const vxctl::ControlImages*>(images_)));
}

void TWindowImages::Removed(TComponent* component) {
  if (component != images_ || images_ == nullptr) return;
  images_ = nullptr;
  Send();
}
