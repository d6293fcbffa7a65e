// A root: the radicand (row 0) under a radical sign, with an optional index
// (row 1, three quarters of the size) in its crook.
#pragma once

#include <cstdint>

#include "equations/items/LimitedRows.h"

namespace vxeq {

class TSquareRoot final : public TLimitedRows {
 public:
  TSquareRoot();
  const char* ClassName() const override { return "TSquareRoot"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override { fields.Int(HasIndex); }
  void GetTextTo(std::string& text) const override;

  std::int32_t HasIndex = 0;
  RECT SignRect{};

 private:
  bool ShowsIndex() const { return HasIndex > 0; }
  // The radical's left edge, pushed right by an index wider than a third
  // of its glyph `glyphWidth`.
  int RadicalLeft(int glyphWidth) const;
  void DrawRadical(int width, int height);
};

}  // namespace vxeq
