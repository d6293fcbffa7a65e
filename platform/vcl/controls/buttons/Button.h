// A push button: Default and Cancel answer Return and Escape on its form,
// and a click may close the form with its ModalResult.
#pragma once

#include "platform/vcl/controls/buttons/ButtonControl.h"

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner);
  // Return presses it wherever the focus is on its form.
  bool Default() const { return default_; }
  void SetDefault(bool value);
  // Escape presses it.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  // A click sets the form's ModalResult to this when it is not mrNone.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  void Click() override;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void ButtonClicked() override { Click(); }

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};
