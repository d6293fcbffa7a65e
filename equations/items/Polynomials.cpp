/*
 * Lays out and draws items whose rows are stacked about a base line beside a delimiter. The shared
 * base class places and measures the rows; each final class adds room for its own brace, strokes,
 * brackets or bars. SetBasePoint positions the rows and ends with CalcRegion, which derives Region
 * from the rows' regions. Draw relies on both, so layout has to come first. An item without rows
 * gets an empty region and draws nothing.
 */
#include "equations/items/Polynomials.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/SymbolItems.h"

namespace vxeq {

TPolynomical::TPolynomical() { CreateRows(2); }

void TPolynomical::AddToRow(std::unique_ptr<TEquationItem> item, int rowIndex) {
  // An index out of range drops the item: the parameter still owns it and destroys it on return.
  if (rowIndex >= 0 && rowIndex < GetRowCount()) GetRow(rowIndex)->Add(std::move(item));
}

void TPolynomical::StackRows(int x, int y) {
  const int n = GetRowCount();
  if (n == 0) return;
  for (int i = 0; i < n; ++i) GetRow(i)->SetBasePoint(x, y);
  // An odd count puts the middle row on the base line; an even count makes the two middle rows
  // meet there. With 4 rows mid is 1, so rows 1 and 2 touch at y. Both loops work outwards because
  // each row rests on the region of the neighbour placed just before it.
  const int mid = (n - 1) / 2;
  int below = mid;  // the first row placed under the base line's rows
  if (n % 2 == 0) {
    TEquation& upper = *GetRow(mid);
    TEquation& lower = *GetRow(mid + 1);
    upper.SetBasePoint(x, y - upper.GetBelowHeight());
    lower.SetBasePoint(x, y + lower.GetAboveHeight());
    below = mid + 1;
  }
  for (int i = mid - 1; i >= 0; --i) {
    TEquation& row = *GetRow(i);
    row.SetBasePoint(x, int(GetRow(i + 1)->Region.top) - row.GetBelowHeight());
  }
  for (int i = below + 1; i < n; ++i) {
    TEquation& row = *GetRow(i);
    row.SetBasePoint(x, int(GetRow(i - 1)->Region.bottom) + row.GetAboveHeight());
  }
}

int TPolynomical::StackHeight() const {
  const int n = GetRowCount();
  if (n == 0) return 0;
  const int mid = (n - 1) / 2;
  int up = n % 2 == 0 ? GetRow(mid)->GetHeight() : GetRow(mid)->GetAboveHeight();
  int down = n % 2 == 0 ? GetRow(mid + 1)->GetHeight() : GetRow(mid)->GetBelowHeight();
  for (int i = 0; i < mid; ++i) {
    up += GetRow(i)->GetHeight();
    down += GetRow(n - 1 - i)->GetHeight();
  }
  // Heights 20, 30 and 10, with the middle row 18 above and 12 below its base line, give up 38 and
  // down 22, hence 76. Doubling keeps the result even, so halving it in TArrayEquation::CalcRegion
  // loses nothing.
  return 2 * std::max(up, down);
}

int TPolynomical::MaxRowWidth() const {
  int widest = 0;
  for (int i = 0; i < GetRowCount(); ++i) widest = std::max(widest, GetRow(i)->GetWidth());
  return widest;
}

int TPolynomical::SumOfRowHeights() {
  int sum = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    GetRow(i)->CalcRegion();
    sum += GetRow(i)->GetHeight();
  }
  return sum;
}

int TPolynomical::MaxCellWidth() const {
  int widest = 0;
  for (int r = 0; r < GetRowCount(); ++r) {
    const TEquation& row = *GetRow(r);
    for (int i = 0; i < row.GetCount(); ++i) widest = std::max(widest, row.GetItem(i)->GetWidth());
  }
  return widest;
}

int TPolynomical::LayOutCells(bool keepColumns) {
  const int cell = MaxCellWidth() + 10;
  for (int r = 0; r < GetRowCount(); ++r) {
    TEquation& row = *GetRow(r);
    int previousRight = row.BaseX;
    for (int i = 0; i < row.GetCount(); ++i) {
      TEquationItem& item = *row.GetItem(i);
      const int start = row.BaseX + i * cell;
      // This first placement lets the item update its region before its width is used for
      // centring. With a widest item of 30 the cell is 40, so an item 20 wide in column 1 of a row
      // at 100 starts at 150.
      item.SetBasePoint(start, row.BaseY);
      const int left = start + (cell - item.GetWidth()) / 2;
      item.SetBasePoint(left, row.BaseY);
      if (keepColumns) item.LeftGap = left - previousRight;
      previousRight = item.Region.right;
    }
    if (row.GetCount() > 0) row.CalcRegion();
  }
  return cell;
}

int TEquationSystem::HalfSpan() const {
  // Needs at least one row; both callers test the count first. A base line at 100 with rows from
  // 60 to 120 gives 40, so the region runs from 60 to 140.
  const int top = GetRow(0)->Region.top;
  const int bottom = GetRow(GetRowCount() - 1)->Region.bottom;
  return std::max(BaseY - top, bottom - BaseY);
}

void TEquationSystem::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  if (GetRowCount() > 0) {
    // The brace's width depends on the height of the stack, so the rows are stacked once to be
    // measured and again to clear the brace.
    StackRows(x, y);
    StackRows(x + SymbolGlyphWidth(Canvas(), BraceCode, 2 * HalfSpan(), 0), y);
    if (BraceOnRight != 0) {
      for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->CalcRegion();
      // With the brace on the right the rows move back and align right: the widest starts at x and
      // narrower ones end level with it.
      const int right = x + MaxRowWidth();
      for (int i = 0; i < GetRowCount(); ++i) {
        TEquation& row = *GetRow(i);
        row.SetBasePoint(right - row.GetWidth(), row.BaseY);
      }
    }
  }
  CalcRegion();
}

void TEquationSystem::CalcRegion() {
  if (GetRowCount() == 0) {
    Region = EmptyRect();
    return;
  }
  const int d = HalfSpan();
  Region.top = BaseY - d;
  Region.bottom = BaseY + d;
  Region.left = BaseX;
  if (BraceOnRight != 0) {
    Region.right = BaseX + SymbolGlyphWidth(Canvas(), BraceCode, SumOfRowHeights(), 0) + MaxRowWidth();
  } else {
    Region.right = GetRow(0)->Region.left + MaxRowWidth();
  }
}

void TEquationSystem::Draw() {
  if (Canvas() == 0 || GetRowCount() == 0) return;
  const int height = GetHeight();
  auto brace = MakeDelimiter(Canvas(), BraceCode, Color, height);
  const int x = BraceOnRight != 0
                    ? int(Region.right) - SymbolGlyphWidth(Canvas(), BraceCode, SumOfRowHeights(), 0)
                    : BaseX;
  // The brace's cell ends at the bottom of the item.
  brace->SetBasePoint(x, 0);
  brace->SetBasePoint(x, int(Region.top) + height - brace->GetHeight() / 2);
  if (BraceOnRight == 0) brace->Paint();
  for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->Paint();
  if (BraceOnRight != 0) brace->Paint();
}

void TEquationSystem::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(BraceCode);
  fields.Byte(BraceOnRight);
}

void TEquationOr::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  // Row heights totalling 40 give strokes of 5, and 80 or more give 10. Draw starts the strokes 2
  // right of x, so the 3 added below leaves them 1 short of the rows.
  Tick = std::min(10, RoundEven(SumOfRowHeights() / 8.0));
  StackRows(x + Tick + 3, y);
  CalcRegion();
}

void TEquationOr::CalcRegion() {
  if (GetRowCount() == 0) {
    Region = EmptyRect();
    return;
  }
  Region = RECT{BaseX, GetRow(0)->Region.top, GetRow(0)->Region.left + MaxRowWidth(),
                GetRow(GetRowCount() - 1)->Region.bottom};
}

void TEquationOr::Draw() {
  if (Canvas() == 0 || GetRowCount() == 0) return;
  const int x = int(Region.left) + 2;
  DrawPenLine(Canvas(), x, GetRow(0)->BaseY, x, GetRow(GetRowCount() - 1)->BaseY, Color);
  for (int i = 0; i < GetRowCount(); ++i)
    DrawPenLine(Canvas(), x, GetRow(i)->BaseY, x + Tick, GetRow(i)->BaseY, Color);
  for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->Paint();
}

void TArrayEquation::SetBracketType(std::int32_t type) {
  if (type == BracketType) return;
  BracketType = type;
  switch (type) {
    case 1:
      LeftCode = 0x28, RightCode = 0x29;
      break;
    case 2:
      LeftCode = 0x5B, RightCode = 0x5D;
      break;
    case 3:
      LeftCode = 0x7B, RightCode = 0x7D;
      break;
    default:
      LeftCode = 0xE1, RightCode = 0xF1;
      break;
  }
}

void TArrayEquation::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(LeftCode);
  fields.Byte(RightCode);
  fields.Int(BracketType);
}

void TArrayEquation::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  if (GetRowCount() > 0) {
    StackRows(x + SymbolGlyphWidth(Canvas(), LeftCode, SumOfRowHeights(), 0), y);
    LayOutCells(true);
  }
  CalcRegion();
}

void TArrayEquation::CalcRegion() {
  if (GetRowCount() == 0) {
    Region = EmptyRect();
    return;
  }
  const int total = StackHeight();
  Region.left = BaseX;
  Region.top = BaseY - total / 2;
  Region.bottom = BaseY + total / 2;
  Region.right = GetRow(0)->Region.left + MaxRowWidth() +
                 SymbolGlyphWidth(Canvas(), RightCode, int(Region.bottom - Region.top), 0);
}

void TArrayEquation::Draw() {
  if (Canvas() == 0 || GetRowCount() == 0) return;
  const int a = GetHeight();
  const int y = BaseY - RoundEven(a / 10.0);
  auto left = MakeDelimiter(Canvas(), LeftCode, Color, a);
  left->SetBasePoint(BaseX, y);
  left->Paint();
  for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->Paint();
  auto right = MakeDelimiter(Canvas(), RightCode, Color, a);
  right->SetBasePoint(int(Region.right) - SymbolGlyphWidth(Canvas(), RightCode, a, 0), y);
  right->Paint();
}

void TDeterminant::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  Inset = 1;
  if (GetRowCount() > 0) {
    StackRows(x + 2 * Inset + 1, y);
    CalcRegion();
    // The inset depends on the stacked height, hence the first pass with 1. A height of 60 gives
    // 3, and 100 is capped at 4. The rows then shift by 2 * Inset + 1 on top of the 3 already
    // added, to x + 10 for an inset of 3.
    Inset = std::clamp(GetHeight() / 20, 1, 4);
    for (int i = 0; i < GetRowCount(); ++i) {
      TEquation& row = *GetRow(i);
      row.SetBasePoint(row.BaseX + 2 * Inset + 1, row.BaseY);
    }
    const int cell = LayOutCells(false);
    for (int i = 0; i < GetRowCount(); ++i) {
      TEquation& row = *GetRow(i);
      // LayOutCells has just recomputed the row's region from its items, so the full cell width is
      // set afterwards: 3 cells of 40 end 120 right of BaseX.
      if (row.GetCount() > 0) row.Region.right = row.BaseX + row.GetCount() * cell;
    }
  }
  CalcRegion();
}

void TDeterminant::CalcRegion() {
  if (GetRowCount() == 0) {
    Region = EmptyRect();
    return;
  }
  Region = RECT{BaseX, GetRow(0)->Region.top, GetRow(0)->Region.left + MaxRowWidth() + 2 * Inset + 1,
                GetRow(GetRowCount() - 1)->Region.bottom};
}

void TDeterminant::Draw() {
  if (Canvas() == 0 || GetRowCount() == 0) return;
  DrawPenLine(Canvas(), BaseX + Inset, Region.top + Inset, BaseX + Inset, Region.bottom - Inset, Color);
  for (int i = 0; i < GetRowCount(); ++i) GetRow(i)->Paint();
  DrawPenLine(Canvas(), Region.right - Inset, Region.top + Inset, Region.right - Inset, Region.bottom - Inset,
              Color);
}

}  // namespace vxeq
