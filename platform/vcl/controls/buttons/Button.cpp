#include "platform/vcl/controls/buttons/Button.h"

#include "platform/base/TextCodec.h"
#include "platform/vcl/controls/base/ShortCuts.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/windows/WinUser.h"

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TButton::CreateParams(TCreateParams& params) {
  CreateButtonParams(params, default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, taRightJustify);
}

void TButton::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  if (HandleAllocated()) Perform(BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  }
  TButtonControl::Click();
}

// The "&" key of its caption clicks it, with Alt or typed on a button.
void TButton::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR) {
    if (IsAccel(WORD(message.WParam), TextCodec().Widen(Caption())) && CanFocus()) {
      Click();
      message.Result = 1;
    }
    return;
  }
  // A button takes no characters: a letter typed on it is the "&" key of a
  // control of its form, as a dialog box takes it without Alt.
  if (message.Msg == WM_CHAR && message.WParam > ' ') {
    TForm* form = GetParentForm(this);
    if (form != nullptr && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
  }
  if (message.Msg != CM_DIALOGKEY) return TButtonControl::Dispatch(message);
  int key = int(message.WParam);
  bool pressed = (key == VK_RETURN && (default_ || Focused())) || (key == VK_ESCAPE && cancel_);
  if (pressed && CanFocus() && KeyDataToShiftState(message.LParam).Empty()) {
    Click();
    message.Result = 1;
    return;
  }
  TButtonControl::Dispatch(message);
}
