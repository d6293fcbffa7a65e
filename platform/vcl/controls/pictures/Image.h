// An image: a picture drawn on the parent, at its size, centred or
// stretched to the control.
#pragma once

#include <memory>

#include "platform/vcl/controls/base/GraphicControl.h"
#include "platform/vcl/graphics/Graphic.h"

class TImage final : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(const TPicture* picture) { picture_->Assign(picture); }
  // A bitmap canvas on the picture, made when the picture is empty.
  TCanvas* Canvas();
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  // The picture leaves the background where it holds its transparent colour.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

 protected:
  void Paint() override;

 private:
  void PictureChanged();
  RECT DestRect() const;
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
  bool drawing_ = false;
};
