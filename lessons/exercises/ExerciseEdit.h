// The answer field of one line of typed text.
#pragma once

#include <string>

#include "AnswerField.h"
#include "CustomEditW.h"

class TExerciseEdit : public TYEditW {
 public:
  explicit TExerciseEdit(TComponent* owner);

  BYTE AnswerState() const { return answerState_; }
  void SetAnswerState(BYTE state);
  const std::u16string& Answer() const { return answer_; }
  void SetAnswer(const std::u16string& answer) { answer_ = answer; }
  bool Scored() const { return scored_; }
  void SetScored(bool scored) { scored_ = scored; }
  TAnswerColors Colors;

  // The first accepted answer as the text.
  void ShowAnswer();
  void Clear();
  // Marks the field (state 0 or 2) and makes it read-only.
  bool CheckAnswer();

  void Dispatch(TMessage& message) override;

 private:
  BYTE answerState_ = asNormal;
  std::u16string answer_;
  bool scored_ = true;
};
