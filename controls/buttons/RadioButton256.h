// The palette-aware radio button, drawn from the graphics library's
// radio-button image strip.
#pragma once

#include <functional>

#include "controls/buttons/PaletteButton.h"
#include "platform/vcl/controls/buttons/RadioButton.h"

class TRadioButton256 : public TPaletteButton<TRadioButton> {
 public:
  explicit TRadioButton256(TComponent* owner);

  TDrawCheckBoxEvent OnDrawButton;

  void Dispatch(TMessage& message) override;

 protected:
  void Click() override;
  // The button (boxColor is not used); with erase, the background and the
  // caption too, else only the button's own square.
  virtual void PaintRadio(HDC dest, TColor boxColor, bool erase);
  // The image in the square button; with erase, the background and the
  // caption through paintCaption.
  void PaintRadioIn(HDC dest, const RECT& button, bool erase,
                    const std::function<void(TCanvas&)>& paintCaption);
};
