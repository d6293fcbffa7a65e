// A hat or a directed arc over a group of items, from the middle of the
// first to the middle of the last.
#pragma once

#include "equations/model/EquationItem.h"

namespace vxeq {

class TAngleVecto : public TEquationItem {
 public:
  // The font record stays empty until the item joins a row.
  TAngleVecto();
  const char* ClassName() const override { return "TAngleVecto"; }

  void CalcRegion() final;
  void Draw() final;

  int Gap = 0;

 protected:
  virtual void DrawMark(int xFirst, int xLast);
};

class TArcVecto final : public TAngleVecto {
 public:
  const char* ClassName() const override { return "TArcVecto"; }

 private:
  void DrawMark(int xFirst, int xLast) override;
};

}  // namespace vxeq
