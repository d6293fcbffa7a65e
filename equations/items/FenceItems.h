// A body (row 0) between delimiters with indices at its right: an upper
// (row 1) and a lower (row 2).
#pragma once

#include <cstdint>

#include "equations/items/LimitedRows.h"

namespace vxeq {

// Brackets of a symbol face.
class TFence final : public TLimitedRows {
 public:
  TFence();
  const char* ClassName() const override { return "TFence"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;
  void GetTextTo(std::string& text) const override;

  // 1 parentheses, 2 square brackets, 3 braces, 4 "[" and ")", 5 "(" and
  // "]", any other angle brackets.
  void SetFenceType(std::uint8_t type);

  std::uint8_t FenceType = 1;
  std::uint8_t HasUpper = 1;
  std::uint8_t HasLower = 1;
  std::uint8_t LeftCode = 0x28;
  std::uint8_t RightCode = 0x29;

 private:
  void SetCodes();
};

// BarCount vertical bars on each side: absolute values and norms.
class TAbsolute final : public TEquationItem {
 public:
  TAbsolute();
  const char* ClassName() const override { return "TAbsolute"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  // 0 is kept as 1.
  void SetBarCount(std::uint8_t count);

  std::uint8_t HasUpper = 0;
  std::uint8_t HasLower = 0;
  std::uint8_t BarCount = 2;

 private:
  // One bar's step: a point and a pen.
  int BarStep() const;
};

}  // namespace vxeq
