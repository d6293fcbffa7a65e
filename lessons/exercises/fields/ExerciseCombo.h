// The answer field of given choices: a drop-down of wide items, one of
// them marked as the right one.
#pragma once

#include <string>

#include "controls/combo/ComboBoxW.h"
#include "lessons/exercises/fields/AnswerField.h"

class TExerciseCombo final : public TCustomComboBoxW, public TAnswerField {
 public:
  explicit TExerciseCombo(TComponent* owner);

  TAnswerColors Colors;
  BYTE AnswerState() const { return answerState_; }
  void SetAnswerState(BYTE state) override;
  // The 1-based number of the right item, 0 for none.
  int AnswerIndex() const { return answerIndex_; }
  bool Scored() const override { return scored_; }
  void SetScored(bool scored) { scored_ = scored; }

  // Items separated by backslashes; a backquote in an item marks it right.
  void SetItems(const std::u16string& text);
  void ShowAnswer() override;
  void Clear() override;
  // Right only when an item is marked right and it is the chosen one.
  bool CheckAnswer() override;

  void Dispatch(TMessage& message) override;

 private:
  BYTE answerState_ = asNormal;
  int answerIndex_ = 0;
  bool scored_ = true;
};
