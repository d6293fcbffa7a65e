// The answer field the pupil ticks or crosses: a framed three-state box, a
// tick box from the check-box image strip, or a numbered circle that acts
// as a radio button within its group.
#pragma once

#include <array>

#include "controls/scheme/Control256.h"
#include "lessons/exercises/base/ExerControl.h"
#include "lessons/exercises/fields/AnswerField.h"
#include "platform/vcl/graphics/Graphic.h"

enum TCheckValue : BYTE { cvEmpty = 0, cvTicked = 1, cvCrossed = 2 };

class TExerciseCheck final : public TCustomControl256, public TAnswerField {
 public:
  explicit TExerciseCheck(TComponent* owner);

  BYTE Value() const { return value_; }
  void SetValue(BYTE value);
  BYTE AnswerState() const { return answerState_; }
  void SetAnswerState(BYTE state) override;
  BYTE CorrectValue() const { return correctValue_; }
  void SetCorrectValue(BYTE value) { correctValue_ = value; }
  // A numbered circle counts only where it is the one to tick: its group
  // is one answer.
  bool Scored() const override { return scored_ && (!numbered_ || correctValue_ == cvTicked); }
  void SetScored(bool scored) { scored_ = scored; }
  // 0 and 2: the framed box of three states; 1: the tick box.
  BYTE CheckStyle() const { return checkStyle_; }
  void SetCheckStyle(BYTE style);
  int GroupNumber() const { return groupNumber_; }
  void SetGroupNumber(int group) { groupNumber_ = group; }
  bool Numbered() const { return numbered_; }
  void SetNumbered(bool numbered);
  // Ticking this box clears the partner.
  TExerciseCheck* Partner() const { return partner_; }
  void SetPartner(TExerciseCheck* partner) { partner_ = partner; }
  bool Hot() const { return hot_; }
  bool OwnerDrawBackground() const { return ownerDrawBackground_; }
  void SetOwnerDrawBackground(bool ownerDraw) { ownerDrawBackground_ = ownerDraw; }
  TExerDrawBackroundProc OnDrawBackground;
  // Pictures (not owned) of a plain box with the values 0, 1, 2, then of a numbered one.
  void SetImages(TGraphic* p1, TGraphic* p2, TGraphic* p3, TGraphic* p4, TGraphic* p5, TGraphic* p6);

  void ShowAnswer() override;
  void Clear() override;
  // Marks and disables the box; a wrong numbered tick becomes a cross.
  bool CheckAnswer() override;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;

 private:
  void Clicked();
  void ClearGroup();
  void PaintMark(TCanvas& canvas, TColor frame);

  BYTE value_ = cvEmpty;
  BYTE answerState_ = asNormal;
  BYTE correctValue_ = cvEmpty;
  bool scored_ = true;
  BYTE checkStyle_ = 0;
  int groupNumber_ = 0;
  TExerciseCheck* partner_ = nullptr;
  std::array<TGraphic*, 6> images_{};
  bool hot_ = false;
  bool ownerDrawBackground_ = false;
  bool numbered_ = false;
};
