/*
 * Gives the child screens a borderless window style, their background handling and a common way to
 * close. On closing, the sound stops and the main window is told while the form still exists; only
 * then is the form marked to be freed.
 */
#include "lessons/app/forms/ChildForm.h"

#include "lessons/app/shell/MainForm.h"
#include "platform/windows/window/WindowStyles.h"
#include "support/wave/KRWave.h"

namespace lessons {

TPChildFrm::TPChildFrm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsNone);
  OnClose = [this](TPersistent*, TCloseAction& action) { FormClose(action); };
}

void TPChildFrm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

void TPChildFrm::Dispatch(TMessage& message) {
  if (message.Msg == WM_ERASEBKGND) {
    // A result of 1 tells Windows the background is done, so it is not erased before painting.
    message.Result = 1;
    return;
  }
  TForm::Dispatch(message);
}

void TPChildFrm::FormClose(TCloseAction& action) {
  KRPlaySound(0, 0);
  if (MainFrm != nullptr) MainFrm->ChildClosed(this);
  action = caFree;
}

}  // namespace lessons
