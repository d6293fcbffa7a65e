// A radio button, exclusive among the radio buttons beside it.
#pragma once

#include "platform/vcl/controls/buttons/ButtonControl.h"

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner);
  // Checking one unchecks the radio buttons beside it; raises OnClick.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 protected:
  void CreateParams(TCreateParams& params) override;
  WPARAM CheckState() const override { return checked_ ? BST_CHECKED : BST_UNCHECKED; }
  void ButtonClicked() override { SetChecked(true); }

 private:
  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};
