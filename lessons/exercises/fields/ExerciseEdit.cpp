/*
 * A borderless edit that passes the wheel on and swallows Tab and Enter characters.
 */
#include "lessons/exercises/fields/ExerciseEdit.h"

#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"

TExerciseEdit::TExerciseEdit(TComponent* owner) : TTypedAnswerField<TYEditW>(owner) {
  SetBorderStyle(bsNone);
}

void TExerciseEdit::Dispatch(TMessage& message) {
  if (ForwardWheel(this, message)) return;
  switch (message.Msg) {
    case WM_GETDLGCODE:
      // Asking for all keys brings Tab and Enter here as well, hence the filter under WM_CHAR.
      message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return;
    case WM_CHAR:
      if (message.WParam == VK_TAB || message.WParam == VK_RETURN) return;
      break;
    default:
      break;
  }
  TTypedAnswerField<TYEditW>::Dispatch(message);
}
