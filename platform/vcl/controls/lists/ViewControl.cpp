/*
 * Holds what the list and tree views share: border, font, image list and the remaking of the
 * window. Derived classes extend CreateParams and CreateWnd and call these versions first.
 */
#include "platform/vcl/controls/lists/ViewControl.h"

#include "platform/windows/WinUser.h"

TViewControl::TViewControl(TComponent* owner, UINT imageListMessage, WPARAM imageListKind)
    : TWinControl(owner), images_(this, imageListMessage, imageListKind) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TViewControl::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  RecreateWnd();
}

void TViewControl::SetCtl3D(bool ctl3D) { Recreate(ctl3D_, ctl3D); }

void TViewControl::Recreate(bool& field, bool value) {
  if (field == value) return;
  // Stored before the window is remade, because CreateParams reads the fields. An unchanged value
  // returns earlier and spares the remake.
  field = value;
  RecreateWnd();
}

void TViewControl::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  if (borderStyle_ != bsSingle) return;
  if (ctl3D_)
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TViewControl::CreateWnd() {
  TWinControl::CreateWnd();
  // Font and images belong to the window, so each new one must be given them again.
  Perform(WM_SETFONT, WPARAM(Font()->Handle()), 0);
  images_.Send();
}

void TViewControl::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // Lets the image link react when a component it may refer to is removed.
  if (operation == opRemove) images_.Removed(component);
}

void TViewControl::Dispatch(TMessage& message) {
  TWinControl::Dispatch(message);
  ResendChangedFont(*this, message);
}
