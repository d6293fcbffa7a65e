// The answer field of several lines of typed text, 8-bit in the Vietnamese
// font code, which its window shows as the letters they stand for.
#pragma once

#include "foundation/vietnamese/VietText.h"
#include "lessons/exercises/base/ExerControl.h"
#include "lessons/exercises/fields/TypedAnswerField.h"
#include "platform/vcl/controls/text/Memo.h"

class TExerciseMultiline final : public TTypedAnswerField<TMemo> {
 public:
  explicit TExerciseMultiline(TComponent* owner);

  TExerDrawBackroundProc OnDrawBackground;
  // The text's alignment in its lines.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  std::u16string TypedText() override { return WidenVietText(Text()); }
  void ShowText(const std::u16string& text) override { SetText(NarrowVietText(text)); }

 private:
  TAlignment alignment_ = taLeftJustify;
  void EraseBackground(HDC dc);
};
