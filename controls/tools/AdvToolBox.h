// The flat tool button of the tool panels, drawing an image of an image
// list or its caption.
#pragma once

#include "controls/tools/ToolButtonBase.h"
#include "platform/vcl/graphics/ImageList.h"

class TAdvToolBox final : public TToolButtonBase {
 public:
  explicit TAdvToolBox(TComponent* owner);
  ~TAdvToolBox() override;

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  bool HasImage() const override;
  void DrawImage(TCanvas& canvas, int offset) override;
  void DrawCaption(TCanvas& canvas, RECT rect) override;

 private:
  TImageList* images_ = nullptr;
  TChangeLink imageChangeLink_;
};
