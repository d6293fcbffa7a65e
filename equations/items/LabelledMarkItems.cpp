/*
 * Places a body row with an arrow or bars above it and an optional small label at its upper right.
 * The base class fixes the sequence of placing, measuring and painting, and the derived kinds
 * supply the label's base line, the mark's top and the mark itself. CalcRegion asks for the mark's
 * top each time, so the region has room for it.
 */
#include "equations/items/LabelledMarkItems.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"

namespace vxeq {

int LabelSize(int size) { return RoundEven(size * 0.75); }

TLabelledMark::TLabelledMark() {
  CreateRows(2);
  GetRow(1)->SetFontSize(LabelSize(FontID.Size));
}

void TLabelledMark::SetFontSize(int size) {
  FontID.Size = size;
  GetRow(0)->SetFontSize(size);
  GetRow(1)->SetFontSize(LabelSize(size));
}

// The body goes first, since the label's position depends on its width and top.
void TLabelledMark::SetBasePoint(int x, int y) {
  BaseX = x;
  BaseY = y;
  TEquation& body = *GetRow(0);
  body.SetBasePoint(x, y);
  body.Invalidate();
  if (HasLabel != 0)
    GetRow(1)->SetBasePoint(x + body.GetWidth() + Points(1), LabelBaseLine(int(body.Region.top)));
  CalcRegion();
}

void TLabelledMark::CalcRegion() {
  Region = EmptyRect();
  if (GetRowCount() < 2) return;
  TEquation& body = *GetRow(0);
  body.Invalidate();
  Region = body.Region;
  Region.top = std::min(int(Region.top), MarkTop(int(body.Region.top)));
  if (HasLabel != 0) {
    TEquation& label = *GetRow(1);
    label.SetFontSize(LabelSize(FontID.Size));
    Region.right = std::max(Region.right, label.Region.right);
    Region.top = std::min(Region.top, label.Region.top);
  }
}

void TLabelledMark::Draw() {
  if (GetRowCount() < 2) return;
  GetRow(0)->Paint();
  if (Canvas() != 0) DrawMark(*GetRow(0));
  if (HasLabel != 0) GetRow(1)->Paint();
}

void TSimpleVectorEx::VisitFields(EqFieldVisitor& fields) {
  fields.Int(ArrowType);
  fields.Byte(HasLabel);
}

void TSimpleValueEx::VisitFields(EqFieldVisitor& fields) {
  fields.Int(BarCount);
  fields.Byte(HasLabel);
}

int TSimpleVectorEx::LabelBaseLine(int bodyTop) const { return bodyTop - Points(1); }

int TSimpleVectorEx::MarkTop(int bodyTop) { return bodyTop - 2 * Points(2); }

// The shaft lies one pixel above the body.
void TSimpleVectorEx::DrawMark(const TEquation& body) {
  // The arrow's rectangle is centred on d - b, which is top - 1. With b = 3 and a top of 100 it
  // runs from 96 to 102, about 99.
  const int b = Points(2);
  const int d = int(body.Region.top) + b - 1;
  DrawArrow(Canvas(), RECT{Region.left, d - 2 * b, body.Region.right - b + 1, d}, Color, ArrowType);
}

int TSimpleValueEx::LabelBaseLine(int bodyTop) const {
  const int p1 = Points(1);
  return bodyTop + p1 - 2 * p1 * BarCount;
}

int TSimpleValueEx::MarkTop(int bodyTop) {
  // The corrected count is written back, so the loop in DrawMark, run after CalcRegion, draws at
  // least one bar.
  BarCount = std::max(1, BarCount);
  return bodyTop - 1 - 2 * OnePointPen(Canvas()) * BarCount;
}

void TSimpleValueEx::DrawMark(const TEquation& body) {
  const int w = OnePointPen(Canvas());
  int y = int(body.Region.top) - 1;
  for (int bar = 0; bar < BarCount; ++bar, y -= 2 * w)
    DrawPenLine(Canvas(), Region.left, y, body.Region.right - w + 1, y, Color);
}

}  // namespace vxeq
