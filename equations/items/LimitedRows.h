// What the kinds built about a body row share: limit and index rows at
// three quarters of the item's size, and the placing of rows by an edge.
#pragma once

#include <cstdint>

#include "equations/model/EquationItem.h"

namespace vxeq {

// Half the height of a row: the larger of its extents about its base line.
int HalfHeight(const TEquation& row);
// A row placed with its top, its bottom, or its middle at a point.
void PlaceTop(TEquation& row, int x, int top);
void PlaceBottom(TEquation& row, int x, int bottom);
void PlaceCentred(TEquation& row, int centreX, int y);
// The indices of a body at its right from `x`: on its outer edges when
// they fit inside its half-height `half`, else about the base line.
void PlaceIndices(TEquation& upper, TEquation& lower, int x, int y, int half, bool fitInside);
// Paints rows 1 and 2 of an item by their flags.
void PaintLimits(const TEquationItem& item, bool upper, bool lower);
// A region grown to take in a row above it or below it (and its right end).
void ExtendUp(RECT& region, const RECT& row);
void ExtendDown(RECT& region, const RECT& row);

// Row 0 at the item's size, every further row at round(size x 3 / 4).
class TLimitedRows : public TEquationItem {
 public:
  void SetFontID(const TEqFontID& font) override;
  void SetFontSize(int size) override;

 protected:
  // `smallNow`: the further rows take their size at once; otherwise they
  // keep the default record until the item receives a font.
  TLimitedRows(bool defaultFont, int rows, bool smallNow);

  // Whether row `index` has items.
  bool Filled(int index) const { return GetRow(index)->GetCount() > 0; }
};

}  // namespace vxeq
