// The palette-aware radio button with a wide caption and a 14 x 14 image
// square.
#pragma once

#include <string>

#include "controls/buttons/RadioButton256.h"

class TRadioButtonW : public TRadioButton256 {
 public:
  using TRadioButton256::TRadioButton256;

  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption);

 protected:
  void PaintRadio(HDC dest, TColor boxColor, bool erase) override;

 private:
  std::u16string captionW_;
};
