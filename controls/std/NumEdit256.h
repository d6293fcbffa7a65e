// The numeric edit: only digits, a minus sign and a decimal separator get
// in; the value stays within Min and Max; out of focus it shows the value
// formatted, with thousand separators and a unit text when asked.
#pragma once

#include <string>

#include "controls/std/CustomEdit256.h"
#include "platform/vcl/core/SysUtils.h"

enum TNumStyle { esInteger, esReal };

class TNumEdit256 : public TCustomEdit256 {
 public:
  explicit TNumEdit256(TComponent* owner);

  TNumStyle NumberStyle() const { return numberStyle_; }
  void SetNumberStyle(TNumStyle style) { numberStyle_ = style; }
  // Shown after the number and a space.
  const std::string& UnitText() const { return unitText_; }
  void SetUnitText(const std::string& text);
  // Switching it on also takes BackColor as the edit's colour.
  void SetFlat(bool flat) override;
  // Min = Max: no range.
  float Min() const { return min_; }
  void SetMin(float min);
  float Max() const { return max_; }
  void SetMax(float max);
  // An emptied edit stays empty instead of showing 0.
  bool EnableNull() const { return enableNull_; }
  void SetEnableNull(bool enableNull) { enableNull_ = enableNull; }
  int DecimalDigits() const { return decimalDigits_; }
  void SetDecimalDigits(int digits);
  // Thousand separators in the shown value.
  bool UseFormat() const { return useFormat_; }
  void SetUseFormat(bool useFormat);

  // A whole number (esInteger, 64 bits) or a real one; 0 when the text is no number.
  Extended GetValue() const;
  // Shows the value formatted, the caret at the end.
  void SetValue(Extended value);
  std::string FormatValue(Extended value) const;
  // The number part of the shown text.
  std::string GetCleanText() const;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool Accepts(char c);
  bool DigitFits(char digit);
  void KillFocus(TMessage& message);
  TNumStyle numberStyle_ = esInteger;
  std::string unitText_;
  float min_ = 0;
  float max_ = 0;
  bool enableNull_ = false;
  int decimalDigits_ = 2;
  bool useFormat_ = false;
};
