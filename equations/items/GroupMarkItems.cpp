/*
 * Draws a hat or an arrowed arc over a row, between the middles of its first and last items.
 * CalcRegion must come before Draw, because it sets the gap and raises the region's top. Both
 * DrawMark versions work down from that top.
 */
#include "equations/items/GroupMarkItems.h"

#include <cstring>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/TextItems.h"

namespace vxeq {

namespace {

// Marks over text raise the group's own mark further.
bool HoldsMarkedText(const TEquation& row) {
  for (int i = 0; i < row.GetCount(); ++i) {
    const char* name = row.GetItem(i)->ClassName();
    if (std::strcmp(name, "TSimpleValue") == 0 || std::strcmp(name, "TSimpleVector") == 0) return true;
  }
  return false;
}

}  // namespace

TAngleVecto::TAngleVecto() : TEquationItem(false) { CreateRows(1); }

void TAngleVecto::CalcRegion() {
  const TEquation& row = *GetRow(0);
  Region = row.Region;
  Gap = MarkGap(row.GetHeight());
  const int w = OnePointPen(Canvas());
  // With a gap of 4 and a pen of 1 the top rises by 5, or by 7 when several items include marked
  // text.
  Region.top -= Gap + (row.GetCount() > 1 && HoldsMarkedText(row) ? 3 * w : w);
}

void TAngleVecto::Draw() {
  const TEquation& row = *GetRow(0);
  GetRow(0)->Paint();
  // A single item has no span to cover, so only the row is painted.
  if (Canvas() == 0 || row.GetCount() < 2) return;
  const TEquationItem& first = *row.GetItem(0);
  const TEquationItem& last = *row.GetItem(row.GetCount() - 1);
  DrawMark(int(first.Region.left) + first.GetWidth() / 2, int(last.Region.right) - last.GetWidth() / 2);
}

void TAngleVecto::DrawMark(int xFirst, int xLast) {
  DrawHat(Canvas(), xFirst, Region.top, xLast, Region.top + RoundEven(4 * Gap / 3.0), Color);
}

void TArcVecto::DrawMark(int xFirst, int xLast) {
  const int w = OnePointPen(Canvas());
  const int top = Region.top + Points(1) + w;
  DrawArcArrow(Canvas(), xFirst, top, xLast, top + RoundEven(4 * Gap / 3.0), Color, w);
}

}  // namespace vxeq
