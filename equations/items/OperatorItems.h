// Large operators about a body row (row 0) with limits above (row 1) and
// below (row 2): a sum-like glyph, the integrals and the evaluation bar.
#pragma once

#include <cstdint>

#include "equations/items/LimitedRows.h"

namespace vxeq {

inline constexpr std::uint8_t kSumSign = 0xE5;
inline constexpr std::uint8_t kIntegralSign = 0xF2;

class T3SubEquation : public TLimitedRows {
 public:
  std::uint8_t SymbolCode = kSumSign;
  std::uint8_t HasUpper = 0;
  std::uint8_t HasLower = 0;

 protected:
  T3SubEquation();
  // The body's half-height.
  int BodyHalf() const { return HalfHeight(*GetRow(0)); }
  // The glyph at a height, placed at a base point and painted.
  void PaintSign(int height, bool narrow, int x, int y) const;
  // The body's height about the base line, or an empty row at the base
  // point without a body, grown by the shown limits.
  void CalcLimitedRegion();
};

// A glyph such as a sum with its limits centred above and below it.
class T3SubOtherwise final : public T3SubEquation {
 public:
  const char* ClassName() const override { return "T3SubOtherwise"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;

  int SymbolX = 0;
};

class TIntegral : public T3SubEquation {
 public:
  TIntegral();
  const char* ClassName() const override { return "TIntegral"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  // Both limits show when it is above 0.
  void SetLimitCount(std::int32_t count);

  std::int32_t LimitCount = 0;
};

// An integral that shares one glyph height with the integrals directly in
// its body, as a double integral written as two.
class TIntegralEx final : public TIntegral {
 public:
  const char* ClassName() const override { return "TIntegralEx"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  std::uint8_t AutoHeight = 1;
  std::uint8_t Held = 1;
  std::int32_t SignHeight = 20;

 private:
  // Holds (or frees) the integrals in the body, giving them this height.
  void HoldNested(std::uint8_t held, int height);
  void Arrange(int height);
  // Grows the region by the limits of every nested integral with limits.
  void ExtendByNestedLimits(RECT& region) const;
};

// SignCount integral signs side by side.
class TMultiIntegral final : public T3SubEquation {
 public:
  TMultiIntegral();
  const char* ClassName() const override { return "TMultiIntegral"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  std::int32_t SignCount = 2;
  int SignX = 0;

 private:
  // The glyph's width at the body's height, and the width of all signs.
  int SignWidth() const;
  int SignsWidth(int signWidth) const;
};

// An expression followed by a bar with its limits at its right.
class TRightIntegral final : public T3SubEquation {
 public:
  TRightIntegral();
  const char* ClassName() const override { return "TRightIntegral"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
};

// The region of an operator: `half` above and below the base line, grown
// by a twentieth of `height`.
RECT OperatorRegion(int x, int y, int right, int half, int height);

}  // namespace vxeq
