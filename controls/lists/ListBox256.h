// The platform's list box with the palette pattern and a sunken border
// painted in the scheme.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/lists/ListBox.h"

class TCustomListBox256 : public TPaletteAware<TListBox> {
 public:
  explicit TCustomListBox256(TComponent* owner);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);

  void Dispatch(TMessage& message) override;

 protected:
  bool TakesSchemeGradients() const override { return false; }
  void PaletteObjectChanged() override {}
  void CreateParams(TCreateParams& params) override;
  // The scheme border: only with a single border and Ctl3D.
  void DrawBorder();

 private:
  TBorderStyle borderStyle_ = bsSingle;
  bool ctl3D_ = true;
};
