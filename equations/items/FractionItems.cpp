/*
 * Lays out and paints items built from two stacked rows around a bar, an arrow or a horizontal
 * brace. Each SetBasePoint places the rows, computes the item's box and then stretches both rows
 * across it, in that order, because each step uses the result of the one before. Draw paints the
 * rows that have content and then the line, arrow or brace. Rows without content still take part
 * in the layout.
 */
#include "equations/items/FractionItems.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/LabelledMarkItems.h"

namespace vxeq {

namespace {

// These two sizes are added to coordinates as they stand, without passing through Points(), so
// they do not follow the canvas resolution.
constexpr int kArrowHalf = 3;
constexpr int kBraceHeight = 6;

// Six points in the context's horizontal resolution.
int SixPointsAcross(HDC dc) { return dc != 0 ? RoundEven(6.0 * GetDeviceCaps(dc, LOGPIXELSX) / 72.0) : 0; }

// Both rows answer hit tests over the item's whole width.
void SpanRows(const TEquationItem& item) {
  // Only rows 0 and 1 are stretched, and only sideways; their top and bottom stay. The item's
  // Region must be up to date before this runs.
  for (int i = 0; i < 2; ++i) {
    TEquation& row = *item.GetRow(i);
    row.SetBounds(item.Region.left, row.Region.top, item.Region.right, row.Region.bottom);
  }
}

}  // namespace

TFraction::TFraction() { CreateRows(2); }

int TFraction::RowsWidth() const { return std::max(GetRow(0)->GetWidth(), GetRow(1)->GetWidth()); }

void TFraction::PlaceRows(int x, int numeratorY, int denominatorY, bool centreEmpty) {
  const int w = RowsWidth();
  for (int i = 0; i < 2; ++i) {
    TEquation& row = *GetRow(i);
    // Centres a row in the wider one's width: with widths 30 and 10 the narrow row starts at x +
    // 10. With centreEmpty false, a row without content starts at x instead.
    const int left = centreEmpty || row.GetCount() > 0 ? x + (w - row.GetWidth()) / 2 : x;
    row.SetBasePoint(left, i == 0 ? numeratorY : denominatorY);
  }
}

void TFraction::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  const int p1 = Points(1);
  // Leaves one point between the bar at y and each row: the numerator's bottom lies above it and
  // the denominator's top below it.
  PlaceRows(x, y - GetRow(0)->GetBelowHeight() - p1, y + GetRow(1)->GetAboveHeight() + p1, true);
  CalcRegion();
  SpanRows(*this);
}

void TFraction::CalcRegion() {
  const int p1 = Points(1);
  // Uses row heights, not row positions: heights 12 and 14 with a point of 1 give a box from BaseY
  // - 13 to BaseY + 15.
  Region = RECT{BaseX, BaseY - GetRow(0)->GetHeight() - p1, BaseX + RowsWidth(),
                BaseY + p1 + GetRow(1)->GetHeight()};
}

void TFraction::PaintFilledRows() const {
  for (int i = 0; i < 2; ++i) {
    if (GetRow(i)->GetCount() > 0) GetRow(i)->Paint();
  }
}

void TFraction::Draw() {
  PaintFilledRows();
  if (Canvas() != 0) DrawPenLine(Canvas(), BaseX, BaseY, BaseX + GetWidth(), BaseY, Color);
}

// Each row is closed by its own tilde, so 1 over 2 becomes "/~1~2~".
void TFraction::GetTextTo(std::string& text) const {
  text += "/~";
  GetRow(0)->GetTextTo(text);
  text += "~";
  GetRow(1)->GetTextTo(text);
  text += "~";
}

TFractionEx::TFractionEx() { CreateRows(3); }

int TFractionEx::FractionWidth() const { return std::max(GetRow(0)->GetWidth(), GetRow(1)->GetWidth()); }

void TFractionEx::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  const int p1 = Points(1);
  TEquation& numerator = *GetRow(0);
  TEquation& denominator = *GetRow(1);
  const int whole = GetRow(2)->GetWidth();
  const int c = FractionWidth();
  // Distance for empty rows, equal on both sides of the bar. With 3 below the numerator's base
  // line, 9 above the denominator's and a point of 1, d is 10: an empty numerator sits at y - 10,
  // a filled one at y - 4.
  const int d = std::max(numerator.GetBelowHeight(), denominator.GetAboveHeight()) + p1;
  if (numerator.GetCount() == 0) {
    numerator.SetBasePoint(x + whole, y - d);
  } else {
    numerator.SetBasePoint(x + whole + (c - numerator.GetWidth()) / 2, y - numerator.GetBelowHeight() - p1);
  }
  if (denominator.GetCount() == 0) {
    denominator.SetBasePoint(x + whole, y + d);
  } else {
    denominator.SetBasePoint(x + whole + (c - denominator.GetWidth()) / 2,
                             y + denominator.GetAboveHeight() + p1);
  }
  CalcRegion();
  SpanRows(*this);
}

void TFractionEx::CalcRegion() {
  const int p1 = Points(1);
  Region = RECT{BaseX, BaseY - GetRow(0)->GetHeight() - p1, BaseX + FractionWidth() + GetRow(2)->GetWidth(),
                BaseY + p1 + GetRow(1)->GetHeight()};
}

void TFractionEx::Draw() {
  for (int i = 0; i < 3; ++i) {
    if (GetRow(i)->GetCount() > 0) GetRow(i)->Paint();
  }
  // The bar starts after the width of row 2 and so runs under the numerator only.
  if (Canvas() != 0) DrawPenLine(Canvas(), BaseX + GetRow(2)->GetWidth(), BaseY, Region.right, BaseY, Color);
}

TArrow::TArrow() {
  for (int i = 0; i < 2; ++i) GetRow(i)->SetFontSize(LabelSize(FontID.Size));
}

void TArrow::SetFontID(const TEqFontID& font) {
  // The size is changed on a copy, leaving the caller's font as it was. Callers of both setters
  // pass the full size, because LabelSize is applied here; passing a label size would apply it
  // twice.
  TEqFontID labels = font;
  labels.Size = LabelSize(font.Size);
  TEquationItem::SetFontID(labels);
}

void TArrow::SetFontSize(int size) { TEquationItem::SetFontSize(LabelSize(size)); }

void TArrow::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  const int p2 = Points(2);
  PlaceRows(x, y - GetRow(0)->GetBelowHeight() - p2, y + GetRow(1)->GetAboveHeight() + p2, false);
  CalcRegion();
  SpanRows(*this);
}

void TArrow::CalcRegion() {
  const int x = BaseX;
  const int y = BaseY;
  // Extra width in device units: 8 at 96 dots per inch, and 0 without a canvas, so the box depends
  // on whether a canvas is set.
  const int m = SixPointsAcross(Canvas());
  const RECT& above = GetRow(0)->Region;
  const RECT& below = GetRow(1)->Region;
  // Mode 0 boxes the bare arrow, 1 adds the row above, 2 the row below, and other values take in
  // both. Modes 1 and 2 read the rows' own rectangles, so the rows must have been placed first.
  switch (LabelMode) {
    case 0:
      Region = RECT{x, y - kArrowHalf, x + EmptyRowWidth + 20, y + kArrowHalf};
      break;
    case 1:
      Region = RECT{x, above.top, above.right + m, y + kArrowHalf};
      break;
    case 2:
      Region = RECT{x, y - kArrowHalf, below.right + m, below.bottom};
      break;
    default:
      Region = RECT{x, y - GetRow(0)->GetHeight() - m, x + RowsWidth() + m, y + GetRow(1)->GetHeight() + m};
      break;
  }
}

void TArrow::Draw() {
  // Mode 0 has no labels in its box, so none are painted. The arrow spans the whole Region, which
  // must therefore be current.
  if (LabelMode > 0) PaintFilledRows();
  if (Canvas() != 0)
    DrawArrow(Canvas(), RECT{Region.left, BaseY - 2, Region.right, BaseY + 2}, Color,
              std::uint8_t(ArrowType));
}

void TArrow::VisitFields(EqFieldVisitor& fields) {
  fields.Int(LabelMode);
  fields.Int(ArrowType);
}

void TBracketHor::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  const int w = RowsWidth();
  TEquation& body = *GetRow(0);
  TEquation& label = *GetRow(1);
  body.SetBasePoint(body.GetCount() > 0 ? x + (w - body.GetWidth()) / 2 : x, y);
  // With a body the brace hangs directly from the body's bottom edge. In mode 0 it is centred on
  // the base line instead, 3 units up and 3 down.
  if (BraceMode != 0) {
    BraceRect = RECT{x, body.Region.bottom, x + w, body.Region.bottom + kBraceHeight};
  } else {
    BraceRect = RECT{x, y - kBraceHeight / 2, x + w, y + kBraceHeight / 2};
  }
  label.SetBasePoint(label.GetCount() > 0 ? x + (w - label.GetWidth()) / 2 : x,
                     BraceRect.bottom + label.GetBelowHeight());
  CalcRegion();
  SpanRows(*this);
}

void TBracketHor::CalcRegion() {
  const RECT& body = GetRow(0)->Region;
  const RECT& label = GetRow(1)->Region;
  // The box covers just the parts a mode uses: the brace alone, body and brace, brace and label,
  // or all three. BraceRect has to be set beforehand, as SetBasePoint does; another mode leaves
  // Region unchanged.
  switch (BraceMode) {
    case 0:
      Region = BraceRect;
      break;
    case 1:
      Region = RECT{BaseX, body.top, body.right, BraceRect.bottom};
      break;
    case 2:
      Region = RECT{BaseX, BraceRect.top, label.right, label.bottom};
      break;
    case 3:
      Region = RECT{BaseX, body.top, std::max(body.right, label.right), label.bottom};
      break;
    default:
      break;
  }
}

void TBracketHor::Draw() {
  if (BraceMode > 0) PaintFilledRows();
  if (Canvas() != 0) DrawBrace(Canvas(), BraceRect, Color);
}

}  // namespace vxeq
