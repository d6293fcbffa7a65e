// The image list a control hands to its window: sent with the control's
// image list message whenever the list or the window changes, a repaint on
// every change of the list, and forgotten when the list is freed (the
// control passes its removal notifications on).
#pragma once

#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/graphics/ImageList.h"

class TWindowImages final {
 public:
  TWindowImages(TWinControl* control, UINT message, WPARAM kind);
  ~TWindowImages();
  TWindowImages(const TWindowImages&) = delete;
  TWindowImages& operator=(const TWindowImages&) = delete;

  // Not owned.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // Hands the list to the window, when there is one.
  void Send();
  void Removed(TComponent* component);

 private:
  TWinControl* control_;
  UINT message_;
  WPARAM kind_;
  TImageList* images_ = nullptr;
  TChangeLink link_;
};
