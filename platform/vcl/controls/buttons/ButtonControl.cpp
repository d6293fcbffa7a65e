/*
 * Sets up a BUTTON window and turns its BN_CLICKED notification into ButtonClicked, which each
 * kind of button answers in its own way; other command notifications end here.
 */
#include "platform/vcl/controls/buttons/ButtonControl.h"

#include "platform/windows/WinUser.h"

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
}

void TButtonControl::CreateButtonParams(TCreateParams& params, DWORD buttonStyle, TAlignment alignment) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kButtonClassName);
  params.Style |= buttonStyle;
  if (alignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TButtonControl::CreateWnd() {
  // The window must exist before these messages. CheckState is sent to every new window, so the
  // check mark survives RecreateWnd.
  TWinControl::CreateWnd();
  SendFont(*this);
  Perform(BM_SETCHECK, CheckState());
}

void TButtonControl::Dispatch(TMessage& message) {
  if (AnswerCtlColor(*this, message)) return;
  if (message.Msg == CN_COMMAND) {
    if (NotifyCode(message) == BN_CLICKED) ButtonClicked();
    return;
  }
  TWinControl::Dispatch(message);
}
