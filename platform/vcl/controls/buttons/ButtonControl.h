// The base of the controls over a "BUTTON" window: clicks come from its
// BN_CLICKED, not from the mouse messages.
#pragma once

#include "platform/vcl/controls/base/StdCtrlCommon.h"

class TButtonControl : public TWinControl {
 public:
  void Dispatch(TMessage& message) override;

 protected:
  explicit TButtonControl(TComponent* owner);
  // The class and its button style; taLeftJustify puts the text left.
  void CreateButtonParams(TCreateParams& params, DWORD buttonStyle, TAlignment alignment);
  // Sends the font and the check state.
  void CreateWnd() override;
  virtual WPARAM CheckState() const { return BST_UNCHECKED; }
  virtual void ButtonClicked() = 0;
};
