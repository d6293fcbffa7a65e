// The palette-aware group box: a rounded frame in the shadow colour with a
// caption that may be wide text.
#pragma once

#include <string>

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/panels/GroupBox.h"

class TAdvGroupBox : public TPaletteAware<TGroupBox> {
 public:
  explicit TAdvGroupBox(TComponent* owner);

  // Shown instead of the 8-bit caption when not empty.
  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);
  void Dispatch(TMessage& message) override;

 protected:
  bool WhitensCaptionOnDark() const override { return true; }
  void Paint() override;

 private:
  std::u16string captionW_;
};
