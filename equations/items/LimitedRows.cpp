/*
 * Helpers that turn a wanted edge or middle of a row into the base point the row needs, and that
 * grow a region to take in a limit. The shared base class keeps row 0 at full size and the later
 * rows smaller whenever the font changes.
 */
#include "equations/items/LimitedRows.h"

#include <algorithm>

#include "equations/items/LabelledMarkItems.h"

namespace vxeq {

int HalfHeight(const TEquation& row) { return std::max(row.GetAboveHeight(), row.GetBelowHeight()); }

void PlaceTop(TEquation& row, int x, int top) { row.SetBasePoint(x, top + row.GetAboveHeight()); }

void PlaceBottom(TEquation& row, int x, int bottom) { row.SetBasePoint(x, bottom - row.GetBelowHeight()); }

void PlaceCentred(TEquation& row, int centreX, int y) { row.SetBasePoint(centreX - row.GetWidth() / 2, y); }

// Inside, the upper row hangs from y - half and the lower stands on y + half. Otherwise both touch
// the base line from opposite sides, so they cannot overlap.
void PlaceIndices(TEquation& upper, TEquation& lower, int x, int y, int half, bool fitInside) {
  if (fitInside) {
    PlaceTop(upper, x, y - half);
    PlaceBottom(lower, x, y + half);
  } else {
    PlaceBottom(upper, x, y);
    PlaceTop(lower, x, y);
  }
}

void ExtendUp(RECT& region, const RECT& row) {
  region.top = std::min(region.top, row.top);
  region.right = std::max(region.right, row.right);
}

void ExtendDown(RECT& region, const RECT& row) {
  region.bottom = std::max(region.bottom, row.bottom);
  region.right = std::max(region.right, row.right);
}

TLimitedRows::TLimitedRows(bool defaultFont, int rows, bool smallNow) : TEquationItem(defaultFont) {
  CreateRows(rows);
  if (!smallNow) return;
  for (int i = 1; i < rows; ++i) GetRow(i)->SetFontSize(LabelSize(FontID.Size));
}

void TLimitedRows::SetFontID(const TEqFontID& font) {
  TEquationItem::SetFontID(font);
  // This follows the base class call so that the reduced size is the last one set.
  for (int i = 1; i < GetRowCount(); ++i) GetRow(i)->SetFontSize(LabelSize(font.Size));
}

void TLimitedRows::SetFontSize(int size) {
  FontID.Size = size;
  for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->SetFontSize(i == 0 ? size : LabelSize(size));
}

void PaintLimits(const TEquationItem& item, bool upper, bool lower) {
  if (upper) item.GetRow(1)->Paint();
  if (lower) item.GetRow(2)->Paint();
}

}  // namespace vxeq
