// The windowed picture button with a wide caption, drawn on one line.
#pragma once

#include <string>

#include "ui/buttons/PicButton.h"

class TPicButtonW final : public TPicButton {
 public:
  using TPicButton::TPicButton;

  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);

 protected:
  void DrawCaption(TBitmap* picture, bool downed, RECT& rect) override;
  bool HasCaption() const override { return !captionW_.empty(); }

 private:
  std::u16string captionW_;
};
