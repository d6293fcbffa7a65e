// The label of the dialogs and the score screen: an 8-bit caption turned,
// shadowed and outlined, broken into lines at spaces.
#pragma once

#include "controls/labels/AngleLabel.h"

class TAdvLabel : public TAngleLabel {
 public:
  explicit TAdvLabel(TComponent* owner);

 protected:
  bool WhitensCaptionOnDark() const override { return true; }
  std::u16string LabelText() const override;
  bool EightBit() const override { return true; }
  // Words end at spaces; a word wider than the limit stands on a line of its own.
  std::vector<int> BreakLines(HDC dc, const std::u16string& text, int limit) const override;
  // The caption's text height.
  int LineHeight(HDC dc, const std::u16string& text) const override;
  // Every line but the last without the space that ended it.
  int DrawnLength(const std::u16string& text, int start, int length, bool last) const override;
};
