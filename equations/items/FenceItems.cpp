/*
 * Lays out and paints a body between a pair of delimiters, with optional upper and lower indices
 * at the right. SetBasePoint places the body first, then the indices from the body's right edge,
 * and finally has CalcRegion build the item's box from the placed rows; Draw relies on those
 * positions. TFence draws glyphs whose codes follow from its type, while TAbsolute draws its bars
 * as pen lines.
 */
#include "equations/items/FenceItems.h"

#include "equations/drawing/EqDrawing.h"
#include "equations/items/OperatorItems.h"
#include "equations/items/SymbolItems.h"

namespace vxeq {

TFence::TFence() : TLimitedRows(true, 3, true) {}

void TFence::SetCodes() {
  // Row FenceType - 1 holds the left and right codes: type 4 reads row 3, 0x5B and 0x29. Type 0
  // and types above 5 must not index the table and take the fixed pair instead.
  static constexpr std::uint8_t kCodes[][2] = {
      {0x28, 0x29}, {0x5B, 0x5D}, {0x7B, 0x7D}, {0x5B, 0x29}, {0x28, 0x5D}};
  const bool listed = FenceType >= 1 && FenceType <= 5;
  LeftCode = listed ? kCodes[FenceType - 1][0] : 0xE1;
  RightCode = listed ? kCodes[FenceType - 1][1] : 0xF1;
}

void TFence::SetFenceType(std::uint8_t type) {
  // Both codes already agree with an unchanged type. After a real change the glyph widths may
  // differ, so the item needs placing again; that is not done here.
  if (type == FenceType) return;
  FenceType = type;
  SetCodes();
}

void TFence::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& body = *GetRow(0);
  // Doubling the half height keeps c even, so c / 2 below is exactly the half height again.
  const int c = 2 * HalfHeight(body);
  body.SetBasePoint(x + SymbolGlyphWidth(Canvas(), LeftCode, c, 1), y);
  if (HasUpper != 0 || HasLower != 0) {
    TEquation& upper = *GetRow(1);
    TEquation& lower = *GetRow(2);
    const int indexX = int(body.Region.right) + SymbolGlyphWidth(Canvas(), RightCode, c, 1) + Points(1);
    // True when the two indices together take less than half of the body's height: 4 + 5 fits a
    // body 20 high, 5 + 5 does not.
    const bool fit = 2 * (upper.GetAboveHeight() + lower.GetBelowHeight()) < body.GetHeight();
    PlaceIndices(upper, lower, indexX, y, c / 2, fit);
  }
  CalcRegion();
}

void TFence::CalcRegion() {
  const TEquation& body = *GetRow(0);
  const int a = 2 * HalfHeight(body);
  Region = OperatorRegion(BaseX, BaseY, int(body.Region.right) + SymbolGlyphWidth(Canvas(), RightCode, a, 1),
                          a / 2, a);
  // An index row counts towards the box only while its flag is set, since otherwise its position
  // may be left over from an earlier layout.
  if (HasUpper != 0) ExtendUp(Region, GetRow(1)->Region);
  if (HasLower != 0) ExtendDown(Region, GetRow(2)->Region);
}

void TFence::Draw() {
  TEquation& body = *GetRow(0);
  const int a = 2 * HalfHeight(body);
  // Raises the delimiters by a tenth of their height: with a = 24 they are painted 2 units above
  // the base line.
  const int y = BaseY - RoundEven(a / 10.0);
  if (Canvas() != 0) PaintDelimiter(Canvas(), LeftCode, Color, a, true, BaseX, y);
  body.Paint();
  if (Canvas() != 0) PaintDelimiter(Canvas(), RightCode, Color, a, true, body.Region.right, y);
  PaintLimits(*this, HasUpper != 0, HasLower != 0);
}

void TFence::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(FenceType);
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
}

// The glyph codes are not among the visited fields, so they are derived again once FenceType has
// been read.
void TFence::FieldsRead(EqForm) { SetCodes(); }

namespace {

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

void TFence::GetTextTo(std::string& text) const {
  if (HasLower != 0) return;
  std::string upper;
  if (HasUpper != 0) GetRow(1)->GetTextTo(upper);
  // An upper index made only of spaces counts as empty: body x gives "(x)", but with upper index 2
  // it gives "^~x~2~". The spaces are dropped for this test only.
  if (WithoutSpaces(upper).empty()) {
    text += "(";
    GetRow(0)->GetTextTo(text);
    text += ")";
    return;
  }
  text += "^~";
  GetRow(0)->GetTextTo(text);
  text += "~" + upper + "~";
}

// Every row at the item's size.
TAbsolute::TAbsolute() { CreateRows(3); }

void TAbsolute::SetBarCount(std::uint8_t count) { BarCount = count == 0 ? 1 : count; }

int TAbsolute::BarStep() const { return Points(1) + OnePointPen(Canvas()); }

void TAbsolute::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& body = *GetRow(0);
  // With a point and a pen of 1 unit each and two bars, a step is 2 and the body starts at x + 5,
  // just past bars at x + 1 and x + 3.
  body.SetBasePoint(x + Points(1) + BarStep() * BarCount, y);
  if (HasUpper != 0 || HasLower != 0) {
    TEquation& upper = *GetRow(1);
    TEquation& lower = *GetRow(2);
    const int indexX = int(body.Region.right) + Points(2) + BarStep() * BarCount;
    const int h = HalfHeight(body);
    PlaceIndices(upper, lower, indexX, y, h, upper.GetAboveHeight() + lower.GetBelowHeight() < h);
  }
  CalcRegion();
}

// The right side keeps room for two bars whatever their count.
void TAbsolute::CalcRegion() {
  const TEquation& body = *GetRow(0);
  const int m = HalfHeight(body);
  Region = RECT{BaseX, BaseY - m, int(body.Region.right) + Points(1) + 2 * BarStep(), BaseY + m};
  if (HasUpper != 0) ExtendUp(Region, GetRow(1)->Region);
  if (HasLower != 0) ExtendDown(Region, GetRow(2)->Region);
}

void TAbsolute::Draw() {
  TEquation& body = *GetRow(0);
  if (Canvas() != 0) {
    const int m = HalfHeight(body);
    const int w = OnePointPen(Canvas());
    const int p1 = Points(1);
    for (int i = 0; i < BarCount; ++i) {
      const int left = BaseX + p1 + i * BarStep();
      const int right = int(body.Region.right) + p1 + w + i * BarStep();
      // Each bar stops one pen width short of the half height at both ends, which keeps the stroke
      // within the item's box.
      DrawPenLine(Canvas(), left, BaseY - m + w, left, BaseY + m - w, Color);
      DrawPenLine(Canvas(), right, BaseY - m + w, right, BaseY + m - w, Color);
    }
  }
  body.Paint();
  PaintLimits(*this, HasUpper != 0, HasLower != 0);
}

void TAbsolute::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
  fields.Byte(BarCount);
}

// Passes the field through its own setter so that a 0 read into it becomes 1.
void TAbsolute::FieldsRead(EqForm) { SetBarCount(BarCount); }

}  // namespace vxeq
