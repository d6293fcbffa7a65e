#include "lessons/exercises/fields/ExerciseCombo.h"

#include "platform/windows/WinUser.h"

TExerciseCombo::TExerciseCombo(TComponent* owner) : TCustomComboBoxW(owner) {
  SetBounds(Left(), Top(), 14, 14);
  SetFlat(true);
  SetHasBorder(false);
  SetAnimated(true);
  // Rows as tall as the exercise's font, descenders included.
  List()->SetFontSetsItemHeight(true);
}

void TExerciseCombo::SetAnswerState(BYTE state) {
  if (answerState_ == state) return;
  answerState_ = state;
  Font()->SetColor(Colors.For(state));
  SetEnabled(state == asNormal);
  Invalidate();
}

void TExerciseCombo::SetItems(const std::u16string& text) {
  Items()->Clear();
  answerIndex_ = 0;
  std::u16string item;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\\') {
      Items()->Add(item);
      item.clear();
    } else if (text[i] == u'`') {
      answerIndex_ = Items()->Count() + 1;
    } else {
      item += text[i];
    }
  }
}

void TExerciseCombo::ShowAnswer() {
  SetItemIndex(answerIndex_ - 1);
  SetEnabled(false);
  Invalidate();
}

// Checking and showing the answer lock the drop-down even where the state
// stays normal, so clearing unlocks it whatever the state was.
void TExerciseCombo::Clear() {
  SetAnswerState(asNormal);
  SetEnabled(true);
  SetItemIndex(-1);
}

bool TExerciseCombo::CheckAnswer() {
  const bool right = answerIndex_ > 0 && answerIndex_ == ItemIndex() + 1;
  SetEnabled(false);
  SetAnswerState(right ? asNormal : asWrong);
  return right;
}

void TExerciseCombo::Dispatch(TMessage& message) {
  if (ForwardWheel(this, message)) return;
  TCustomComboBoxW::Dispatch(message);
}
