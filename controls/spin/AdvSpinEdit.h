// The numeric spin edit: a numeric edit with an up-and-down button at its
// right that steps the value by Increasement within the edit's limits; the
// arrow keys step too. With HotTrack its border and button light up only
// while the mouse is over it or it has the focus.
#pragma once

#include "controls/spin/AdvSpinButton.h"
#include "controls/std/NumEdit256.h"

class TAdvSpinEdit final : public TNumEdit256 {
 public:
  explicit TAdvSpinEdit(TComponent* owner);

  float Increasement() const { return increasement_; }
  void SetIncreasement(float increasement) { increasement_ = increasement; }
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool hotTrack);
  TAdvSpinButton* Button() const { return button_; }
  // Where the text goes, set on the window at every size change.
  const RECT& FormatRect() const { return formatRect_; }

  // After a step that changed the value.
  TNotifyEvent OnSpin;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  void Step(TSpinEvent event);
  int MinimumHeight() const;
  void Relayout();
  void SetFormatRect();
  // The text as it would be once the key replaced the selection.
  bool FitsAfter(char c);
  void TrackMouse(POINT point);
  void DrawHotBorder();

  TAdvSpinButton* button_;
  float increasement_ = 1.0f;
  bool hotTrack_ = false;
  bool hot_ = false;
  RECT formatRect_{};
};
