// The answer field of one line of typed text.
#pragma once

#include "controls/wide/CustomEditW.h"
#include "lessons/exercises/fields/TypedAnswerField.h"

class TExerciseEdit final : public TTypedAnswerField<TYEditW> {
 public:
  explicit TExerciseEdit(TComponent* owner);
  void Dispatch(TMessage& message) override;

 protected:
  std::u16string TypedText() override { return TextW(); }
  void ShowText(const std::u16string& text) override { SetTextW(text.c_str()); }
};
