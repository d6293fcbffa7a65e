// Items that stack rows about the base line behind a delimiter: a system
// with a brace, alternatives with strokes, a matrix in brackets and a
// determinant between bars.
#pragma once

#include <cstdint>

#include "equations/model/EquationItem.h"

namespace vxeq {

class TPolynomical : public TEquationItem {
 public:
  // Appends an item to one of the rows.
  virtual void AddToRow(std::unique_ptr<TEquationItem> item, int rowIndex);

 protected:
  TPolynomical();

  // Stacks the rows about the base line y, left-aligned at x.
  void StackRows(int x, int y);
  // The height of the stack as a box symmetric about the base line.
  int StackHeight() const;
  int MaxRowWidth() const;
  // The sum of the rows' heights, each row's region recomputed first.
  int SumOfRowHeights();
  // The widest item of all the rows.
  int MaxCellWidth() const;
  // Every item centred in a cell as wide as the widest item plus 10; with
  // `keepColumns` each item's LeftGap keeps its column when its row is laid
  // out again. Returns the cell width.
  int LayOutCells(bool keepColumns);
};

class TEquationSystem final : public TPolynomical {
 public:
  const char* ClassName() const override { return "TEquationSystem"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;

  std::uint8_t BraceCode = 0x7B;  // the brace of the Symbol face
  std::uint8_t BraceOnRight = 0;

 private:
  // Half the height from the base line to the farther end of the stack.
  int HalfSpan() const;
};

class TEquationOr final : public TPolynomical {
 public:
  const char* ClassName() const override { return "TEquationOr"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;

  int Tick = 0;  // length of the strokes to each row
};

class TArrayEquation final : public TPolynomical {
 public:
  const char* ClassName() const override { return "TArrayEquation"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;

  // 1 parentheses, 2 square brackets, 3 braces, other angle brackets.
  void SetBracketType(std::int32_t type);

  std::uint8_t LeftCode = 0x28;
  std::uint8_t RightCode = 0x29;
  std::int32_t BracketType = 1;
};

class TDeterminant final : public TPolynomical {
 public:
  const char* ClassName() const override { return "TDeterminant"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;

  std::int32_t Inset = 1;
};

}  // namespace vxeq
