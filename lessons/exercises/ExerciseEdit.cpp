/*
 * A one-line answer field whose state sets its font colour and, in two cases, whether it can be
 * edited; typed Tab and Enter characters are swallowed before the edit control sees them.
 */
#include "ExerciseEdit.h"

#include "VirtualKeys.h"
#include "WinUser.h"

TExerciseEdit::TExerciseEdit(TComponent* owner) : TYEditW(owner) { SetBorderStyle(bsNone); }

void TExerciseEdit::SetAnswerState(BYTE state) {
  answerState_ = state;
  Font()->SetColor(Colors.For(state));
  if (state == asNormal) SetReadOnly(false);
  if (state == asAnswerShown) SetReadOnly(true);
  Invalidate();
}

void TExerciseEdit::ShowAnswer() {
  if (answer_.empty()) return;
  SetTextW(ShownAnswer(answer_).c_str());
}

void TExerciseEdit::Clear() {
  SetTextW(u"");
  SetAnswerState(asNormal);
}

bool TExerciseEdit::CheckAnswer() {
  const bool right = TypedAnswerRight(TextW(), answer_);
  SetAnswerState(right ? asNormal : asWrong);
  // Has to follow SetAnswerState: the normal state of a right answer makes the field writable
  // again.
  SetReadOnly(true);
  return right;
}

void TExerciseEdit::Dispatch(TMessage& message) {
  if (ForwardWheel(this, message)) return;
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; return;
    case WM_CHAR:
      if (message.WParam == VK_TAB || message.WParam == VK_RETURN) return;
      break;
    default: break;
  }
  TYEditW::Dispatch(message);
}
