// An arrow or bars over a whole sub-row (row 0), with an optional small
// label (row 1, three quarters of the size) at its upper right.
#pragma once

#include <algorithm>
#include <cstdint>

#include "equations/model/EquationItem.h"

namespace vxeq {

// round(size x 3 / 4), the size of labels, limits and indices.
int LabelSize(int size);

class TLabelledMark : public TEquationItem {
 public:
  void SetFontSize(int size) final;
  void SetBasePoint(int x, int y) final;
  void CalcRegion() final;
  void Draw() final;

  std::uint8_t HasLabel = 0;

 protected:
  TLabelledMark();
  // The label's base line over row 0's top.
  virtual int LabelBaseLine(int bodyTop) const = 0;
  // The highest the region's top may be, for the mark.
  virtual int MarkTop(int bodyTop) = 0;
  virtual void DrawMark(const TEquation& body) = 0;
};

class TSimpleVectorEx final : public TLabelledMark {
 public:
  const char* ClassName() const override { return "TSimpleVectorEx"; }
  void VisitFields(EqFieldVisitor& fields) override;

  std::int32_t ArrowType = 1;
  std::int32_t Third = 1;  // set and never stored

 private:
  int LabelBaseLine(int bodyTop) const override;
  int MarkTop(int bodyTop) override;
  void DrawMark(const TEquation& body) override;
};

class TSimpleValueEx final : public TLabelledMark {
 public:
  const char* ClassName() const override { return "TSimpleValueEx"; }
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm) override { BarCount = std::min(BarCount, kMaxStoredCount); }

  std::int32_t BarCount = 1;  // below 1 is taken, and kept, as 1

 private:
  int LabelBaseLine(int bodyTop) const override;
  int MarkTop(int bodyTop) override;
  void DrawMark(const TEquation& body) override;
};

}  // namespace vxeq
