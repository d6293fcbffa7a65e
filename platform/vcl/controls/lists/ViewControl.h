// What the tree and list views share: the platform's client border (sunken
// for a single border with Ctl3D, a plain line without it, none for
// bsNone), one image list handed to the window, and the font kept in step
// with the window.
#pragma once

#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/vcl/controls/base/WindowImages.h"

class TViewControl : public TWinControl {
 public:
  TViewControl(TComponent* owner, UINT imageListMessage, WPARAM imageListKind);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  // Remakes the window.
  void SetBorderStyle(TBorderStyle style);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Not owned; the window draws from it and repaints when it changes.
  TImageList* ViewImages() const { return images_.Images(); }
  void SetViewImages(TImageList* images) { images_.SetImages(images); }
  // Remakes the window when value differs from field.
  void Recreate(bool& field, bool value);

 private:
  TBorderStyle borderStyle_ = bsSingle;
  bool ctl3D_ = true;
  TWindowImages images_;
};
