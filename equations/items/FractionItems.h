// Two rows stacked about a horizontal stroke: the fraction and the mixed
// number; and a row hung on a stroke: the arrow with labels and the
// horizontal brace with a label.
#pragma once

#include <cstdint>

#include "equations/model/EquationItem.h"

namespace vxeq {

// Row 0 the numerator, row 1 the denominator, each centred in the wider.
class TFraction : public TEquationItem {
 public:
  TFraction();
  const char* ClassName() const override { return "TFraction"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void GetTextTo(std::string& text) const override;

 protected:
  // The width of the wider row.
  int RowsWidth() const;
  // The rows at their base lines, each centred in the wider when it has
  // items (or always, with `centreEmpty`), else at the left edge.
  void PlaceRows(int x, int numeratorY, int denominatorY, bool centreEmpty);
  void PaintFilledRows() const;
};

// A whole part (row 2) followed by a fraction.
class TFractionEx final : public TEquationItem {
 public:
  TFractionEx();
  const char* ClassName() const override { return "TFractionEx"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;

 private:
  int FractionWidth() const;
};

// A reaction arrow with a label above (row 0) and below (row 1), both at
// three quarters of the size given.
class TArrow final : public TFraction {
 public:
  TArrow();
  const char* ClassName() const override { return "TArrow"; }
  void SetFontID(const TEqFontID& font) override;
  void SetFontSize(int size) override;
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void GetTextTo(std::string& text) const override { TEquationItem::GetTextTo(text); }

  // 0 no labels, 1 above, 2 below, any other both.
  std::int32_t LabelMode = 1;
  std::int32_t ArrowType = 1;
};

// A brace lying under a body (row 0) with a label under it (row 1).
class TBracketHor final : public TFraction {
 public:
  const char* ClassName() const override { return "TBracketHor"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override { fields.Int(BraceMode); }
  void GetTextTo(std::string& text) const override { TEquationItem::GetTextTo(text); }

  // 0 the brace alone, 1 under the body, 2 with the label, 3 all three.
  std::int32_t BraceMode = 1;
  RECT BraceRect{};
};

}  // namespace vxeq
