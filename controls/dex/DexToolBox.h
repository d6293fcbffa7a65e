// The flat tool button that draws one image of a DEX image strip with its
// alpha (blended when disabled), or its wide caption.
#pragma once

#include <string>

#include "controls/dex/DexImageStrip.h"
#include "controls/tools/ToolButtonBase.h"

class TDexToolBox final : public TToolButtonBase {
 public:
  explicit TDexToolBox(TComponent* owner);

  // Not owned; cleared when the strip goes.
  TDEXImage* Images() const { return images_; }
  void SetImages(TDEXImage* images);
  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  bool HasImage() const override;
  void DrawImage(TCanvas& canvas, int offset) override;
  void DrawCaption(TCanvas& canvas, RECT rect) override;

 private:
  TDEXImage* images_ = nullptr;
  std::u16string captionW_;
};
