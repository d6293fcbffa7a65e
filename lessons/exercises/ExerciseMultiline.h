// The answer field of several lines of typed 8-bit text.
#pragma once

#include <string>

#include "AnswerField.h"
#include "ExerControl.h"
#include "StdCtrls.h"

class TExerciseMultiline : public TMemo {
 public:
  explicit TExerciseMultiline(TComponent* owner);

  BYTE AnswerState() const { return answerState_; }
  void SetAnswerState(BYTE state);
  const std::u16string& Answer() const { return answer_; }
  void SetAnswer(const std::u16string& answer) { answer_ = answer; }
  bool Scored() const { return scored_; }
  void SetScored(bool scored) { scored_ = scored; }
  TAnswerColors Colors;
  TExerDrawBackroundProc OnDrawBackground;

  // The first accepted answer as the text, in the 8-bit Vietnamese code.
  void ShowAnswer();
  void Clear();
  // Marks the field (state 0 or 2) and makes it read-only.
  bool CheckAnswer();

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  void EraseBackground(HDC dc);

  BYTE answerState_ = asNormal;
  std::u16string answer_;
  bool scored_ = true;
};
