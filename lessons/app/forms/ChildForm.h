// The base of the screens shown inside the main window's child area.
#pragma once

#include "platform/vcl/forms/Forms.h"

namespace lessons {

class TPChildFrm : public TForm {
 public:
  explicit TPChildFrm(TComponent* owner);

  // The button bar's back button was pressed.
  virtual void Back() {}
  // The application was activated or deactivated.
  virtual void ActivationChanged(bool /*active*/) {}

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  // Stops the memory sound, tells the main window, and frees the form;
  // screens call it last from their own close handlers.
  void FormClose(TCloseAction& action);
};

}  // namespace lessons
