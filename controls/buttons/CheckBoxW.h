// The palette-aware check box with a wide caption.
#pragma once

#include <string>

#include "controls/buttons/CheckBox256.h"

class TCheckboxW final : public TCheckBox256 {
 public:
  using TCheckBox256::TCheckBox256;

  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);

 protected:
  void PaintCheck(HDC dest, TColor boxColor, bool erase) override;

 private:
  // When empty, the control draws no caption text: unlike TAdvGroupBox, there is no fallback to
  // the 8-bit caption.
  std::u16string captionW_;
};
