// The palette-aware check box: a 13 x 13 box with a vertical gradient, a
// hot ring while the mouse is over it and a green check mark.
#pragma once

#include <functional>

#include "controls/buttons/PaletteButton.h"
#include "platform/vcl/controls/buttons/CheckBox.h"

class TCheckBox256 : public TPaletteButton<TCheckBox> {
 public:
  explicit TCheckBox256(TComponent* owner);

  TDrawCheckBoxEvent OnDrawCheckBox;

  void Dispatch(TMessage& message) override;

 protected:
  void Click() override;
  // The box in boxColor's gradient; with erase, the background and the caption too.
  virtual void PaintCheck(HDC dest, TColor boxColor, bool erase);
  // The same with the caption painted by paintCaption.
  void PaintCheckWith(HDC dest, TColor boxColor, bool erase,
                      const std::function<void(TCanvas&)>& paintCaption);

 private:
  void DrawBox(TCanvas& canvas, RECT box, TColor boxColor);
};
